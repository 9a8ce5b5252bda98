#pragma once

class QGraphicsVortWidget;

namespace ContainerItems {

// Makes `container` the item's QObject parent and parent item; returns the index at which
// it goes into a list of `count` items: one outside the list appends. Null items are the
// caller's to skip.
int Adopt(QGraphicsVortWidget* container, QGraphicsVortWidget* item, int index, int count);

// Hands a widget made for an active object back to its factory, detached from its container
// and scene first so that it does not die with the container; other items are left alone.
void HandBackIfReusable(QGraphicsVortWidget* item);

} // namespace ContainerItems
