#include "ui/manager/MenuList.h"

#include "core/settings/Theme.h"
#include "ui/framework/SimpleButton.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include <algorithm>

void PrepareMenu(QGraphicsVortWidget* menu)
{
    menu->setZValue(4.0);
    menu->hide();
    menu->setFlag(QGraphicsItem::ItemClipsToShape);
    menu->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    menu->setFocusPolicy(Qt::ClickFocus);
    Core::Theme::ApplyWidgetStyle(menu, false);
}

GraphicsListWidget* CreateMenuList(QGraphicsItem* menu, const QString& objectName)
{
    auto* list = new GraphicsListWidget(menu, Qt::Vertical, Qt::AlignTop);
    list->SetAttribute(QGraphicsVortWidget::AttributeMenuScrolling, true);
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(list, objectName);
    return list;
}

QSizeF MenuListContentSize(GraphicsListWidget* list)
{
    // The entries' panel, laid out to the list's width.
    if (!list || list->Count() == 0)
        return QSizeF(0, 0);
    list->ForceUpdateItemsGeometry(true);
    return list->ContentSize();
}

qreal MenuListEntriesWidth(GraphicsListWidget* list)
{
    qreal width = list ? list->minimumWidth() : 0;
    for (int i = 0; list && i < list->Count(); ++i)
        width = std::max(width, list->ItemAt(i)->SizeHintForHeight(100500).width());
    return width;
}

bool OfferKeyToEntries(const QList<boost::shared_ptr<System::ISimpleButton>>& entries, int qtKey)
{
    for (const auto& button : entries) {
        if (button && button->TakeKey(qtKey))
            return true;
    }
    return false;
}

MenuEntryItem::MenuEntryItem(QGraphicsItem* parent, System::ISimpleButton* button)
    : QSimpleButtonGraphicsItem(Qt::Horizontal, parent, button)
{
    setFlag(QGraphicsItem::ItemIsFocusable);   // the keys move through the entries
    if (button && !button->GetCaption().isEmpty()) {
        // An entry is one line: the menu is as wide as its widest entry, never wrapped.
        auto* text = new GraphicsTextPrimitive(button->GetCaption(), this);
        text->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine);
        AddItem(text, StretchExpanding);
    }
    Core::Theme::ApplyWidgetStyle(this, false);
}
