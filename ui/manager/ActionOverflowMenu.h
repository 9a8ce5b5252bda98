#pragma once

#include "ui/manager/MenuList.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QDateTime>
#include <QPointer>

#include <boost/shared_ptr.hpp>

#include <functional>

class QParallelAnimationGroup;

namespace System {
class IScreenFrame;
class IScreenManager;
class ISimpleButton;
}

// One entry of the overflow menu; it fades with the menu.
class ActionOverflowMenuItem : public MenuEntryItem
{
    Q_OBJECT
    Q_PROPERTY(qreal fadeOpacity READ fadeOpacity WRITE setFadeOpacity)
public:
    ActionOverflowMenuItem(QGraphicsItem* parent, System::ISimpleButton* button) : MenuEntryItem(parent, button) {}
    qreal fadeOpacity() const { return opacity(); }
    void setFadeOpacity(qreal value) { setOpacity(value); }
};

// The drop-down list of the current frame's extra actions, hanging under the top panel at the
// right edge: it unrolls while its entries fade in, and rolls up when an entry is chosen or a
// tap is released outside it. One for the life of the view; the screen manager opens and
// closes it. GUI thread only.
class ActionOverflowMenu : public QGraphicsVortWidget
{
    Q_OBJECT
    Q_PROPERTY(int marginRight READ marginRight WRITE setMarginRight)
    Q_PROPERTY(int marginTop READ marginTop WRITE setMarginTop)
    Q_PROPERTY(qreal fadeOpacity READ fadeOpacity WRITE setFadeOpacity)

public:
    using Clock = std::function<QDateTime()>;

    // `manager` is not owned and outlives the menu.
    explicit ActionOverflowMenu(System::IScreenManager* manager);
    ~ActionOverflowMenu() override;

    // Opens the menu in `area` (inclusive edges) for frame; nothing for a null frame; without
    // entries it stays open over the area, empty.
    void Show(const QRect& area, const boost::shared_ptr<System::IScreenFrame>& frame);
    // As wide as the widest entry, as high as the entries but within the area: only while shown
    // with a list.
    void Relayout(const QRect& area);
    void Hide(bool animated);
    bool IsShown() const { return shown_; }
    bool TakeKey(int qtKey);
    // True for 250 ms either side of an outside tap that closed the menu, while it is closed.
    bool WasJustClosed() const;
    // The list while the menu is shown, else null.
    virtual QGraphicsWidget* GetActiveWidget();

    int marginRight() const { return marginRight_; }
    void setMarginRight(int margin) { marginRight_ = margin; }
    int marginTop() const { return marginTop_; }
    void setMarginTop(int margin) { marginTop_ = margin; }
    // The entries' opacity: the first entry's, 1 without entries.
    qreal fadeOpacity() const;
    void setFadeOpacity(qreal opacity);
    GraphicsListWidget* List() const { return list_; }
    // Replaces the wall clock of WasJustClosed (tests).
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void SignalMenuStateChanged(bool is_visible);

public slots:
    void OnResize();
    void OnMenuItemClicked();
    void OnHideFinished();
    void OnShowFinished();

private:
    bool Populate(const boost::shared_ptr<System::IScreenFrame>& frame);
    void ReplaceAnimation(QParallelAnimationGroup* group);
    void FinishHide();

    System::IScreenManager* manager_;
    int marginRight_ = 0;
    int marginTop_ = 0;
    bool shown_ = false;
    QPointer<GraphicsListWidget> list_;
    QList<boost::shared_ptr<System::ISimpleButton>> entries_;
    QDateTime lastOutsideClose_;
    QParallelAnimationGroup* animation_ = nullptr;   // owned; a child of the menu
    Clock clock_;
};
