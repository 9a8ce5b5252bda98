#pragma once

#include "system/registry/QZComponentBase.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/ISettingsMember.h"
#include "ui/framework/IUserInputWatcher.h"
#include "ui/framework/IWindowObserverListener.h"

#include <QGraphicsView>
#include <QPointer>

#include <deque>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

class MainGraphicsView;
class ModalDialogFrame;
class QWidget;

// A frame's animation settings put over the defaults field by field: a field of 0 keeps the
// default, and the menu button always keeps it.
System::AnimationSettings MergedAnimationSettings(const System::AnimationSettings& own);

// The screen manager: shows one frame at a time in its graphics view, switches frames with an
// animation and a history for going back, and hosts the modal dialogs over the frames. The
// main window owns the view; the registry owns the manager. GUI thread only.
class MainSceneViewManager : public System::QZComponentBase,
                             public System::IScreenManager,
                             public System::IUserInputWatcher,
                             public Mine::ISettingsMember,
                             public IWindowObserverListener
{
    Q_OBJECT
    Q_PROPERTY(int defaultAnimationPeriod READ defaultAnimationPeriod WRITE setDefaultAnimationPeriod)
    Q_PROPERTY(int menuAnimationPeriod READ menuAnimationPeriod WRITE setMenuAnimationPeriod)

public:
    using MainGraphicsView = ::MainGraphicsView;
    using ModalDialogFrame = ::ModalDialogFrame;

    // One history entry: the frame's component id and the context it handed out when left.
    struct HistoryItem
    {
        int frameId = 0;
        System::IFrameContextPtr context = System::MakeFrameContext();
    };
    using HistoryItemPtr = boost::shared_ptr<HistoryItem>;

    explicit MainSceneViewManager(QWidget* mainWindow);
    ~MainSceneViewManager() override;

    // Builds the view, subscribes to language changes.
    void Initialize() override;
    void Register() override;

    // User input needs no watching here: no timeout.
    void OnUserInput() override {}
    int GetInputTimeout() override { return -1; }
    // The keyboard section of the general settings, hidden unless the phone has both a touch
    // screen and a keyboard of its own.
    boost::shared_ptr<Mine::ISettingsWidget> CreateSettingsWidget() override;
    // Announces SignalVisibleRectChanged().
    void OnWindowChanged() override { emit SignalVisibleRectChanged(); }

    QGraphicsScene* GetScene() override;
    System::IFrameContextContainer<System::IFrameGlobalData>* GetGlobalData() override;
    System::IFrameContextContainer<System::IFrameLocalData>* GetLocalData() override;
    System::IScreenFramePtr GetCurrentFrame() override { return currentFrame_; }
    // Back to the frame that started the selection, dropping the excursion's history.
    void LeaveSelection() override;
    bool HasPreviousFrame() override;
    void ShowScreenFrame(const System::IScreenFramePtr& frame, const std::map<std::string, boost::any>& parameters,
                         int animation, const QVariant& parameter) override;
    void ShowScreenFrame(const System::IScreenFramePtr& frame, const System::IFrameContextPtr& context,
                         int animation, const QVariant& parameter) override;
    // Blocks or unblocks the buttons published under `name`; calls nest.
    void SetButtonNameBlocked(const std::string& name, bool blocked) override;
    // Starts, replaces or ends the selection of the current frame.
    void SetSelector(const boost::shared_ptr<System::ISelector>& selector) override;
    // The selection handed on to the current frame; null in the frame that started it.
    boost::shared_ptr<System::ISelector> GetPropagatedSelector() override;
    boost::shared_ptr<System::ISelector> GetSelector() override;
    // The stored period once the first switch has finished or a dialog was opened; 0 before.
    int defaultAnimationPeriod() override { return animationsEnabled_ ? defaultAnimationPeriod_ : 0; }
    void setDefaultAnimationPeriod(int period) { defaultAnimationPeriod_ = period; }
    // The menu period when it is 1 or more, else the default period.
    int menuAnimationPeriod() override;
    void setMenuAnimationPeriod(int period) { menuAnimationPeriod_ = period; }
    std::list<std::string> GetFrameCategories(System::IScreenFrame* frame) override;
    bool IsButtonAllowed(System::ISimpleButton* button) override;
    void AddFrameCategories(const System::IScreenFramePtr& frame, std::list<std::string>& categories) override;
    void UpdateStyle(UpdateProps props) override;
    QRectF GetFrameRect(const System::IScreenFramePtr& frame) override;
    QPointF GetSceneCenter() override;
    QRectF GetVisibleRect() override;
    // Shows or hides the platform's input panel for target (null: the focused item); nothing
    // on a keypad device.
    void ToggleKeyboard(bool show, QGraphicsItem* target) override;
    void OpenModalDialog(System::IModalDialogPtr dialog) override;
    void UpdateModalDialog(System::IModalDialog* dialog, int flags) override;
    bool IsInputBlocked() override;
    bool IsModalDialogShown() override { return !dialogStack_.empty(); }
    // 3 a dialog is open, 2 a menu, 0 a switch runs or no frame is shown, 1 a frame is in front.
    int GetInputMode() override;
    bool FocusFirstItem(QGraphicsWidget* widget) override { return FocusFirstFocusable(widget, true); }
    bool FocusFrame(const System::IScreenFramePtr& frame) override;
    void SetMainMenuFrameName(const char* name) override { mainMenuFrameName_ = name ? name : ""; }
    QGraphicsItem* FindLineEdit(const QList<QGraphicsItem*>& items, bool focus) override;
    bool CanShowFrame(const System::IScreenFramePtr& frame) override;

    // The top dialog's content, else an open menu's list, else the current frame's widget; null
    // without any.
    virtual QGraphicsWidget* GetActiveWidget();
    // Every key press of the scene: screenshots aside, by what is in front (dialog or frame).
    virtual void HandleKeyPress(QKeyEvent* event);
    // A key release: to the current frame when a frame was also in front at the press.
    virtual void ForwardKeyAction(QKeyEvent* event);
    // Focuses the first focusable, visible, enabled descendant; false when there is none.
    virtual bool FocusFirstFocusable(QGraphicsWidget* widget, bool mouseReason);
    // Keeps the focused widget to give the focus back later (RestoreFocus).
    void RememberFocus();
    bool RestoreFocus();
    // The overflow menu or the context menu is visible.
    bool IsMenuVisible();

    // The frames to go back to, oldest first.
    const std::list<HistoryItemPtr>& History() const { return history_; }
    // The frames of the open dialogs, bottom first.
    const std::deque<ModalDialogFrame*>& DialogStack() const { return dialogStack_; }
    QGraphicsView* View() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void SignalUserAction();
    void SignalFirstFrameShown();
    void SignalResize();
    void SignalStartedSwitchFrame(System::SwitchFrameContextPtr ctx);
    void SignalStartedSwitchFramePriv(System::SwitchFrameContextPtr ctx);
    void SignalFinishedSwitchFrame(System::SwitchFrameContextPtr ctx);
    void SignalFinishedSwitchFramePriv();
    void SignalKeyboardToggled(bool);
    void SignalContextMenu(bool visible);
    void SignalActionButtonClicked();
    void SignalActionOverflowMenuStateChanged(bool visible);
    void SignalShowModal(System::IModalDialogPtr dlg);
    void SignalHideModal(System::IModalDialog* dlg);
    void SignalDialogAnimationFinished();
    void SignalVisibleRectChanged();

public slots:
    // Open the menus over the current frame, or lay them out again while they are open;
    // nothing during a switch.
    void OpenActionOverflowMenu() override;
    void OpenContextMenu() override;
    // The title bar's overflow button: opens the overflow menu unless a tap just closed it.
    void OnActionButtonClicked();
    void ShowPreviousFrame(uint index) override;
    void ShowPreviousFrame() { ShowPreviousFrame(1); }
    void ShowMainMenu(bool clear_history) override;
    void ShowMainMenu() { ShowMainMenu(false); }
    void ShowRubrics();
    void UpdateStyle() { UpdateStyle(0xffff); }
    void OnOpenSearch();
    void OnKeyboardActionOpenMenu();
    void OnBack(bool keyboard);
    void MinimizeApplication() override;
    void OnCloseModalDialog(System::IModalDialog* dlg);

protected slots:
    void OnStartedSwitchFrame(System::SwitchFrameContextPtr ctx);
    void OnFinishedSwitchFrame();
    void OnDataFileAboutToClose();
    void OnDataFileChanged() {}
    void OnLastFrameBackCommand();
    void OnContextMenu(bool visible);
    void OnActionOverflowMenuStateChanged(bool visible);
    void OnLanguageChanged() {}

private:
    void ShowScreenFramePriv(const System::IScreenFramePtr& frame, const System::IFrameContextPtr& context,
                             int animation, const QVariant& parameter, bool backward);
    void FirstFrameStep(const char* variant);
    void BoundHistory();
    bool IsHistoryCandidate(const System::SwitchFrameContextPtr& record) const;
    HistoryItemPtr FindHistoryItem(int n) const;
    System::IScreenFramePtr MainMenuFrame() const;
    // Carries a running selection into the target's context; false when the target lies outside it.
    bool HandOverSelection(const System::SwitchFrameContextPtr& record);
    void SaveFocus(const System::IScreenFramePtr& frame, const System::IFrameContextPtr& context);
    bool RestoreSavedFocus(const System::IScreenFramePtr& frame, const System::IFrameContextPtr& context);
    QGraphicsItem* FocusTarget(QGraphicsItem* target);
    void OnSearchKey(QKeyEvent* event);
    // A switch closes the overflow menu with its animation and the context menu with or without.
    void CloseMenus(bool animated);
    // The list of the open overflow menu, else of the open context menu; null when none is open.
    QGraphicsWidget* OpenMenuList();
    void HandleMenuKey(QKeyEvent* event, int code);
    void LayoutView();

    MainGraphicsView* view_ = nullptr;   // child of mainWindow_
    QPointer<QWidget> mainWindow_;
    std::list<HistoryItemPtr> history_;
    bool clearHistoryPending_ = false;
    System::IScreenFramePtr currentFrame_;
    System::IFrameContextPtr currentContext_;
    System::SwitchFrameContextPtr runningSwitch_;
    System::SwitchFrameContextPtr queuedSwitch_;
    std::deque<ModalDialogFrame*> dialogStack_;   // the top at the back; the frames are scene items
    bool styleUpdatePending_ = false;
    bool animationsEnabled_ = false;
    int defaultAnimationPeriod_ = 300;
    int menuAnimationPeriod_ = -1;
    std::string mainMenuFrameName_;
    std::set<std::string> blockedNames_;
    std::map<std::string, int> blockCounts_;   // never below 0
    QPointer<QObject> focusGuard_;   // the widget that had the focus before a switch or dialog
    int lastInputMode_ = 0;
};
