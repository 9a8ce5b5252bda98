#pragma once

#include "ui/widgets/QSimpleButtonGraphicsItem.h"

#include <QList>
#include <QSizeF>

#include <boost/shared_ptr.hpp>

class GraphicsListWidget;

namespace System {
class ISimpleButton;
}

// A menu as the view holds it: hidden, above the frames, clipping its list, focused by a click,
// themed.
void PrepareMenu(QGraphicsVortWidget* menu);

// The vertical entry list of a menu, top-aligned, without overshoot at its ends, named and
// themed; a child of `menu`.
GraphicsListWidget* CreateMenuList(QGraphicsItem* menu, const QString& objectName);

// The size of the list's laid-out entries; (0, 0) without entries.
QSizeF MenuListContentSize(GraphicsListWidget* list);

// The width the widest entry asks for.
qreal MenuListEntriesWidth(GraphicsListWidget* list);

// Offers a Qt key to the entries in order; true when one took it (and clicked itself).
bool OfferKeyToEntries(const QList<boost::shared_ptr<System::ISimpleButton>>& entries, int qtKey);

// The menu entry of a component button: the button's graphics item with its caption as text
// (no text for an empty caption).
class MenuEntryItem : public QSimpleButtonGraphicsItem
{
    Q_OBJECT
public:
    MenuEntryItem(QGraphicsItem* parent, System::ISimpleButton* button);
};
