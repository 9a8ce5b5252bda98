#pragma once

#include "cartography/widget/CartoWidgetTypes.h"
#include "system/strings/UIString.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"
#include "ui/widgets/QSimpleButtonGraphicsItem.h"

#include <boost/shared_ptr.hpp>

#include <QList>
#include <QMargins>

namespace System {
class ISimpleButton;
}

namespace Cartography {

class CartoWidgetBase;

// What both point menus keep: the map widget that opened the menu (not owned), the point the
// menu is about (may be empty) and the opener's caption (may be empty). Dismiss closes.
class PointContextMenuBase : public IPointContextMenu
{
public:
    PointContextMenuBase(CartoWidgetBase& owner, const System::IActiveObjectPtr& point,
                         const System::UIString& caption);
    System::IActiveObjectPtr GetObject() const override { return point_; }
    void Dismiss() override { Close(); }
    // The opener's caption; else the address of the point's building (the point itself or the
    // object a geocoded point found); else the point's caption; capitalised. Empty without a
    // point.
    static System::UIString ShownCaption(const System::IActiveObjectPtr& point, const System::UIString& caption);

protected:
    CartoWidgetBase& owner_;
    System::IActiveObjectPtr point_;
    System::UIString caption_;
};

// The list of a point menu: the caption first, one item per action after it. The theme sets its
// padding and its largest width (0: none). Emits SignalItemSelected when an item is clicked.
class PointContextMenuList : public GraphicsListWidget
{
    Q_OBJECT
    Q_PROPERTY(QMargins padding READ padding WRITE setPadding)
    Q_PROPERTY(int maxWidth READ maxWidth WRITE setMaxWidth)

public:
    PointContextMenuList(QGraphicsItem* parent, const System::UIString& caption);
    QMargins padding() const { return padding_; }
    void setPadding(const QMargins& padding) { padding_ = padding; }
    int maxWidth() const { return maxWidth_; }
    void setMaxWidth(int width) { maxWidth_ = width; }
    // (the width used, the items' heights with spacing within the list's height limits).
    QSizeF SizeHintForWidth(int width) const override;

signals:
    void SignalItemSelected();

private:
    QMargins padding_;
    int maxWidth_ = 0;
};

// One action of a point menu: clicking it runs the action, then tells the list.
class PointContextMenuItem : public QSimpleButtonGraphicsItem
{
    Q_OBJECT

public:
    PointContextMenuItem(PointContextMenuList* list, const boost::shared_ptr<System::ISimpleButton>& action);
    const boost::shared_ptr<System::ISimpleButton>& Action() const { return action_; }

private:
    PointContextMenuList* list_;
    boost::shared_ptr<System::ISimpleButton> action_;
};

// The long-press menu over the map: covers the screen rectangle and shows the list centred; a
// tap outside the list, an item's click or Close ends it, telling the map widget first and
// deleting itself through the event loop. GUI thread only.
class PointContextMenu : public QGraphicsVortWidget, public PointContextMenuBase
{
    Q_OBJECT

public:
    PointContextMenu(CartoWidgetBase& owner, const System::IActiveObjectPtr& point,
                     const QList<boost::shared_ptr<System::ISimpleButton>>& actions, const System::UIString& caption);
    PointContextMenuList* List() const { return list_; }
    // Covers the screen and centres the list within the padding.
    void Layout();

public slots:
    void Close() override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PointContextMenuList* list_;
    bool told_ = false;
};

// One entry of a menu the platform draws: clicking it runs its action once.
class SystemPointMenuItem : public QObject
{
    Q_OBJECT

public:
    SystemPointMenuItem(const System::UIString& text, const boost::shared_ptr<System::ISimpleButton>& action);
    const System::UIString& Text() const { return text_; }

public slots:
    // Only the first click emits SignalClicked and runs the action.
    void OnClicked();

signals:
    void SignalClicked();

private:
    System::UIString text_;
    boost::shared_ptr<System::ISimpleButton> action_;
    bool armed_ = true;
};

// The point menu for a platform that draws its own: it keeps the platform's entries (owned) and
// tells the map widget when the platform closed it. Close ends it without telling the widget.
class SystemPointContextMenu : public QObject, public PointContextMenuBase
{
    Q_OBJECT

public:
    SystemPointContextMenu(CartoWidgetBase& owner, const System::IActiveObjectPtr& point,
                           const QList<boost::shared_ptr<System::ISimpleButton>>& actions,
                           const System::UIString& caption);
    ~SystemPointContextMenu() override;
    void Close() override;
    bool IsHandled() const { return handled_; }

public slots:
    void OnItemClicked();
    void OnMenuClosed();
    void DoOnMenuClosed();

private:
    QList<SystemPointMenuItem*> items_;
    bool handled_ = false;
};

// Whether the platform draws the point menu itself; never on this platform.
bool UseSystemPointMenu();

} // namespace Cartography
