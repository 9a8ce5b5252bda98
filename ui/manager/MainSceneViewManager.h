#pragma once

#include "system/registry/QZComponentBase.h"
#include "ui/framework/IScreenManager.h"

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

// The screen manager: shows one frame at a time in its graphics view, switches frames with an
// animation and a history for going back, and hosts the modal dialogs over the frames. The
// main window owns the view; the registry owns the manager. GUI thread only.
class MainSceneViewManager : public System::QZComponentBase, public System::IScreenManager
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

    QGraphicsScene* GetScene() override;
    System::IFrameContextContainer<System::IFrameGlobalData>* GetGlobalData() override;
    System::IFrameContextContainer<System::IFrameLocalData>* GetLocalData() override;
    System::IScreenFramePtr GetCurrentFrame() override { return currentFrame_; }
    void LeaveSelection() override {}
    bool HasPreviousFrame() override;
    void ShowScreenFrame(const System::IScreenFramePtr& frame, const std::map<std::string, boost::any>& parameters,
                         int animation, const QVariant& parameter) override;
    void ShowScreenFrame(const System::IScreenFramePtr& frame, const System::IFrameContextPtr& context,
                         int animation, const QVariant& parameter) override;
    void SetButtonNameBlocked(const std::string&, bool) override {}
    void SetSelector(const boost::shared_ptr<System::ISelector>&) override {}
    boost::shared_ptr<System::ISelector> GetPropagatedSelector() override { return {}; }
    boost::shared_ptr<System::ISelector> GetSelector() override { return {}; }
    // The stored period once the first switch has finished or a dialog was opened; 0 before.
    int defaultAnimationPeriod() override { return animationsEnabled_ ? defaultAnimationPeriod_ : 0; }
    void setDefaultAnimationPeriod(int period) { defaultAnimationPeriod_ = period; }
    // The menu period when it is 1 or more, else the default period.
    int menuAnimationPeriod() override;
    void setMenuAnimationPeriod(int period) { menuAnimationPeriod_ = period; }
    std::list<std::string> GetFrameCategories(System::IScreenFrame* frame) override;
    bool IsButtonAllowed(System::ISimpleButton*) override { return true; }
    void OpenActionOverflowMenu() override {}
    void OpenContextMenu() override {}
    void AddFrameCategories(const System::IScreenFramePtr& frame, std::list<std::string>& categories) override;
    void UpdateStyle(UpdateProps props) override;
    QRectF GetFrameRect(const System::IScreenFramePtr& frame) override;
    QPointF GetSceneCenter() override;
    QRectF GetVisibleRect() override;
    void ToggleKeyboard(bool, QGraphicsItem*) override {}
    void OpenModalDialog(System::IModalDialogPtr dialog) override;
    void UpdateModalDialog(System::IModalDialog* dialog, int flags) override;
    bool IsInputBlocked() override;
    bool IsModalDialogShown() override { return !dialogStack_.empty(); }
    int GetInputMode() override { return dialogStack_.empty() ? 0 : 3; }
    bool FocusFirstItem(QGraphicsWidget*) override { return false; }
    bool FocusFrame(const System::IScreenFramePtr& frame) override;
    void SetMainMenuFrameName(const char* name) override { mainMenuFrameName_ = name ? name : ""; }
    QGraphicsItem* FindLineEdit(const QList<QGraphicsItem*>&, bool) override { return nullptr; }
    bool CanShowFrame(const System::IScreenFramePtr&) override { return true; }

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
    void ShowPreviousFrame(uint index) override;
    void ShowPreviousFrame() { ShowPreviousFrame(1); }
    void ShowMainMenu(bool clear_history) override;
    void ShowMainMenu() { ShowMainMenu(false); }
    void ShowRubrics();
    void UpdateStyle() { UpdateStyle(0xffff); }
    void OnOpenSearch();
    void OnBack(bool keyboard);
    void MinimizeApplication() override;
    void OnCloseModalDialog(System::IModalDialog* dlg);

protected slots:
    void OnStartedSwitchFrame(System::SwitchFrameContextPtr ctx);
    void OnFinishedSwitchFrame();
    void OnDataFileAboutToClose();
    void OnDataFileChanged() {}
    void OnLastFrameBackCommand();
    void OnLanguageChanged() {}

private:
    void ShowScreenFramePriv(const System::IScreenFramePtr& frame, const System::IFrameContextPtr& context,
                             int animation, const QVariant& parameter, bool backward);
    void FirstFrameStep(const char* variant);
    void BoundHistory();
    bool IsHistoryCandidate(const System::SwitchFrameContextPtr& record) const;
    HistoryItemPtr FindHistoryItem(int n) const;
    System::IScreenFramePtr MainMenuFrame() const;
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
};
