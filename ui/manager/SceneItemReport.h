#pragma once

#include <QList>
#include <QSizePolicy>
#include <QString>
#include <QStringList>

class QGraphicsItem;

// Developer's descriptions of the graphics items under the pointer (topmost first); null
// entries are skipped. GUI thread only.

// Numbered items with class, object name, address, parent and readable built-in properties.
QString DumpItemsDetailed(const QList<QGraphicsItem*>& items);
// One text per item: class and object name, its parent's, and the theme values that apply to it.
QStringList DumpItemsBrief(const QList<QGraphicsItem*>& items);
// "Fixed", "Minimum", "MinimumExpanding", "Maximum", "Preferred", "Expanding", "Ignored" or
// "Unknown".
QString SizePolicyName(int policy);
