#pragma once

#include "ui/manager/MenuList.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QColor>
#include <QPointer>

#include <boost/shared_ptr.hpp>


namespace System {
class IScreenFrame;
class IScreenManager;
class ISimpleButton;
}

// One entry of the context menu.
class ContextMenuItem : public MenuEntryItem
{
    Q_OBJECT
public:
    ContextMenuItem(QGraphicsItem* parent, System::ISimpleButton* button) : MenuEntryItem(parent, button) {}
};

// The overlay listing the context actions of the current frame: it dims the whole scene and
// slides the entries up from the bottom of the visible area. The entries are the available
// buttons the screen manager allows, published under the frame's categories. Choosing an entry,
// tapping well above the list, back, or a frame switch closes it. One for the life of the
// view; the screen manager opens and closes it. GUI thread only.
class ContextMenu : public QGraphicsVortWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal fadeOpacity READ fadeOpacity WRITE setFadeOpacity)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)

public:
    // `manager` is not owned and outlives the menu.
    explicit ContextMenu(System::IScreenManager* manager);
    ~ContextMenu() override;

    // Opens the menu over the scene for frame; without entries it stays open, dimmed and empty.
    void Show(const QRectF& visibleRect, const boost::shared_ptr<System::IScreenFrame>& frame);
    // Lays the open menu out for a new visible rectangle, without animation.
    void Relayout(const QRectF& visibleRect);
    void Hide(bool animated);
    bool IsShown() const { return shown_; }
    // Offers a Qt key to the entries; true when one took it (and clicked itself).
    bool TakeKey(int qtKey);
    // The list while the menu is shown, else null.
    virtual QGraphicsWidget* GetActiveWidget();

    qreal fadeOpacity() const { return fadeOpacity_; }
    void setFadeOpacity(qreal opacity);
    QColor backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor& color) { backgroundColor_ = color; }
    GraphicsListWidget* List() const { return list_; }
    // Taps closer than this above the list keep the menu open.
    static qreal CloseMargin();

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void SignalContextMenu(bool is_visible);

public slots:
    void OnResize();
    void OnClick();
    void OnHideFinished();
    void OnShowFinished();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    bool Populate(const boost::shared_ptr<System::IScreenFrame>& frame);
    qreal ListHeight() const;
    void DropList();

    System::IScreenManager* manager_;
    boost::shared_ptr<System::IScreenFrame> frame_;
    bool shown_ = false;
    qreal fadeOpacity_ = 1.0;
    QPointer<GraphicsListWidget> list_;
    QList<boost::shared_ptr<System::ISimpleButton>> entries_;
    QRectF visibleRect_;
    QColor backgroundColor_;
};
