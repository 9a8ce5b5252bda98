#include "ui/manager/MainSceneViewManager.h"

#include "core/common/IDataFile.h"
#include "core/localisation/LanguageChangeSignalEmitter.h"
#include "core/services/BackgroundServiceManager.h"
#include "location/device/IInputDevices.h"
#include "system/logging/Logger.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/IMemoryManagment.h"
#include "system/registry/Resolve.h"
#include "ui/framework/ICityOpeningFrame.h"
#include "ui/framework/ISearchEditBox.h"
#include "ui/framework/ISelector.h"
#include "ui/framework/ScreenFrame.h"
#include "ui/framework/SessionManager.h"
#include "ui/manager/FrameContextPanel.h"
#include "ui/manager/GlassDlg.h"
#include "ui/manager/KeyboardSettingsWidget.h"
#include "ui/framework/SimpleButton.h"
#include "ui/manager/ActionOverflowMenu.h"
#include "ui/manager/ContextMenu.h"
#include "ui/manager/MainMenuPanel.h"
#include "ui/manager/MainGraphicsView.h"

#include <QApplication>
#include <boost/make_shared.hpp>
#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QParallelAnimationGroup>

namespace {

constexpr std::size_t kHistoryBound = 20;
bool g_first_frame_shown = false;   // GUI thread only

template <class I>
boost::shared_ptr<I> First()
{
    const auto found = ResolveList<I>(std::string(), 1);
    return found.empty() ? boost::shared_ptr<I>() : found.front();
}

boost::shared_ptr<System::IScreenFrame> FrameNamed(const std::string& name)
{
    const auto found = ResolveList<System::IScreenFrame>(name, 1);
    return found.empty() ? boost::shared_ptr<System::IScreenFrame>() : found.front();
}

boost::shared_ptr<System::IScreenFrame> FrameWithId(int id)
{
    if (id == 0)
        return {};
    const auto found = ResolveList<System::IScreenFrame>(std::string(), 1, id);
    return found.empty() ? boost::shared_ptr<System::IScreenFrame>() : found.front();
}

} // namespace

System::AnimationSettings MergedAnimationSettings(const System::AnimationSettings& own)
{
    System::AnimationSettings merged;
    int* target = &merged.keepContextPanel;
    const int* source = &own.keepContextPanel;
    for (int i = 0; i < 11; ++i) {
        if (source[i] != 0 && &target[i] != &merged.menuButton)
            target[i] = source[i];
    }
    return merged;
}

MainSceneViewManager::MainSceneViewManager(QWidget* mainWindow)
    : QZComponentBase("MainSceneViewManager")
    , mainWindow_(mainWindow)
{
    connect(this, SIGNAL(SignalStartedSwitchFramePriv(System::SwitchFrameContextPtr)), this,
            SLOT(OnStartedSwitchFrame(System::SwitchFrameContextPtr)), Qt::AutoConnection);
    connect(this, SIGNAL(SignalFinishedSwitchFramePriv()), this, SLOT(OnFinishedSwitchFrame()),
            Qt::QueuedConnection);
    if (auto* dataFile = dynamic_cast<QObject*>(First<Core::IDataFile>().get()))
        connect(dataFile, SIGNAL(SignalDataFileAboutToClose()), this, SLOT(OnDataFileAboutToClose()));
    if (auto* dataFile = dynamic_cast<QObject*>(First<Core::IDataFile>().get()))
        connect(dataFile, SIGNAL(SignalDataFileChanged()), this, SLOT(OnDataFileChanged()));
}

MainSceneViewManager::~MainSceneViewManager()
{
    if (mainWindow_)
        mainWindow_->removeEventFilter(this);
}

void MainSceneViewManager::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<System::IScreenManager>(this);
    System::ComponentPrivate::RegisterInterface<System::IUserInputWatcher>(this);
    System::ComponentPrivate::RegisterInterface<Mine::ISettingsMember>(this);
    System::ComponentPrivate::RegisterInterface<MainSceneViewManager>(this);
    System::RegisterComponentNames(this, "general_settings");
}

boost::shared_ptr<Mine::ISettingsWidget> MainSceneViewManager::CreateSettingsWidget()
{
    auto widget = boost::make_shared<KeyboardSettingsWidget>();
    const auto devices = Resolve<Core::IInputDevices>();
    if (devices && !(devices->HasTouchScreen() && devices->IsSystemKeyboardSupported()))
        widget->setVisible(false);
    return widget;
}

void MainSceneViewManager::Initialize()
{
    view_ = new MainGraphicsView(mainWindow_, this);
    view_->setVisible(true);
    LayoutView();
    if (mainWindow_)
        mainWindow_->installEventFilter(this);
    if (const auto devices = Resolve<Core::IInputDevices>(); devices && !devices->HasTouchScreen()) {
        // Keypad phones reach the main menu from every context menu.
        System::SimpleButton::Params params;
        params.orderKey = " [3]";
        params.groups = {"context_menu"};
        params.caption = System::UIString("MainSceneViewManager", "Main Menu [3]");
        params.altCaption = System::UIString("MainSceneViewManager", "Main Menu");
        AddOwnedComponent(new System::SimpleButton(this, SLOT(ShowMainMenu()), params));
    }
    if (const auto emitter = First<Core::ILanguageChangeSignalEmitter>())
        emitter->Subscribe(this, SLOT(OnLanguageChanged()));
}

QGraphicsScene* MainSceneViewManager::GetScene()
{
    return view_ ? view_->scene() : nullptr;
}

System::IFrameContextContainer<System::IFrameGlobalData>* MainSceneViewManager::GetGlobalData()
{
    return currentContext_ ? &currentContext_->globalData : nullptr;
}

System::IFrameContextContainer<System::IFrameLocalData>* MainSceneViewManager::GetLocalData()
{
    return currentContext_ ? &currentContext_->localData : nullptr;
}

int MainSceneViewManager::menuAnimationPeriod()
{
    return menuAnimationPeriod_ >= 1 ? menuAnimationPeriod_ : static_cast<IScreenManager*>(this)->defaultAnimationPeriod();
}

std::list<std::string> MainSceneViewManager::GetFrameCategories(System::IScreenFrame* frame)
{
    return frame ? frame->GetCategories() : std::list<std::string>();
}

bool MainSceneViewManager::IsInputBlocked()
{
    if (runningSwitch_)
        return true;
    if (currentFrame_)
        return false;
    return dialogStack_.empty();
}

void MainSceneViewManager::FirstFrameStep(const char* variant)
{
    if (g_first_frame_shown)
        return;
    QZ_LOG(-1, "ShowScreenFrame", QStringLiteral("<MSVM> First frame shown (%1)").arg(QLatin1String(variant)));
    emit SignalFirstFrameShown();
    g_first_frame_shown = true;
}

void MainSceneViewManager::ShowScreenFrame(const System::IScreenFramePtr& frame,
                                           const std::map<std::string, boost::any>& parameters, int animation,
                                           const QVariant& parameter)
{
    FirstFrameStep("1");
    auto context = System::MakeFrameContext();
    context->parameters = parameters;
    static_cast<IScreenManager*>(this)->ShowScreenFrame(frame, context, animation, parameter);
}

void MainSceneViewManager::ShowScreenFrame(const System::IScreenFramePtr& frame,
                                           const System::IFrameContextPtr& context, int animation,
                                           const QVariant& parameter)
{
    FirstFrameStep("2");
    if (IsInputBlocked() && currentFrame_ && frame && currentFrame_->GetId() == frame->GetId())
        return;
    const System::IFrameContextPtr own = context ? context : System::MakeFrameContext();
    ShowScreenFramePriv(frame, own->CloneWithGlobalData(currentContext_), animation, parameter, false);
}

System::IScreenFramePtr MainSceneViewManager::MainMenuFrame() const
{
    return FrameNamed(mainMenuFrameName_.empty() ? std::string("main_menu_frame") : mainMenuFrameName_);
}

void MainSceneViewManager::BoundHistory()
{
    if (history_.size() <= kHistoryBound || GetPropagatedSelector())
        return;
    const auto mainMenu = MainMenuFrame();
    if (!mainMenu)
        return;
    const int id = mainMenu->GetId();
    for (auto it = history_.begin(); it != history_.end(); ++it) {
        if ((*it)->frameId != id)
            continue;
        auto next = std::next(it);
        if (next != history_.end())
            history_.erase(next);
        return;
    }
}

void MainSceneViewManager::ShowScreenFramePriv(const System::IScreenFramePtr& frame,
                                               const System::IFrameContextPtr& context, int animation,
                                               const QVariant& parameter, bool backward)
{
    if (!frame)
        return;
    ++System::SessionManager::session_id();
    BoundHistory();
    auto record = boost::make_shared<System::SwitchFrameContext>();
    record->to = frame;
    record->from = currentFrame_;
    record->context = context;
    record->animation = animation == 1 ? 3 : animation;
    record->parameter = parameter;
    record->backward = backward;
    if (!runningSwitch_) {
        emit SignalStartedSwitchFramePriv(record);
    } else if (runningSwitch_->to && runningSwitch_->to->GetId() == frame->GetId()) {
        const auto search = FrameNamed("search_frame");
        if (!search || search->GetId() != frame->GetId())
            QZ_LOG(2, "ShowScreenFramePriv", QStringLiteral("Non-typical switch context situation!"));
    } else {
        queuedSwitch_ = record;
    }
}

void MainSceneViewManager::OnStartedSwitchFrame(System::SwitchFrameContextPtr record)
{
    if (!record || !record->to || record->to == record->from)
        return;
    if (!record->backward && !HandOverSelection(record))
        return;
    if (const auto memory = First<System::IMemoryManagment>())
        memory->CheckAvailableMemory();
    QGraphicsWidget* widget = record->to->GetWidget();
    if (widget && view_ && widget->scene() != view_->scene())
        view_->scene()->addItem(widget);

    auto* group = new QParallelAnimationGroup;
    if (MainMenuPanel* caption = view_ ? view_->CaptionPanel() : nullptr) {
        const int captionPanel = MergedAnimationSettings(record->to->GetAnimationSettings()).captionPanel;
        const int fromCaption = record->from ? record->from->GetAnimationSettings().captionPanel : 0;
        const int oldState = fromCaption == 1 ? 2 : fromCaption == 2 ? 1 : 0;
        if (captionPanel == 1 || captionPanel == 2) {
            if (QAbstractAnimation* part = caption->CreateSwitchAnimation(record->animation, captionPanel == 1 ? 2 : 1, oldState))
                group->addAnimation(part);
        }
    }
    if (FrameContextPanel* panel = view_ ? view_->ContextPanel() : nullptr) {
        panel->SetBackAvailable(!clearHistoryPending_ && (!history_.empty() || IsHistoryCandidate(record)));
        group->addAnimation(panel->CreateSwitchAnimation(record->animation, panel->ShouldShow(record->to) ? 2 : 1, 0));
    }
    if (QAbstractAnimation* in = record->to->CreateSwitchAnimation(record->animation, 2))
        group->addAnimation(in);
    if (record->from) {
        if (QAbstractAnimation* out = record->from->CreateSwitchAnimation(record->animation, 1))
            group->addAnimation(out);
    }
    record->animationGroup = group;

    runningSwitch_ = record;
    if (record->from)
        record->from->SetState(System::IScreenFrame::Hiding, runningSwitch_);
    if (System::ComponentHasName(record->to, "main_menu_frame")) {
        if (const auto search = First<Search::ISearchEditBox>())
            search->Reset();
    }
    currentFrame_ = record->to;
    currentContext_ = record->context;
    record->to->Enter(runningSwitch_);
    record->to->SetState(System::IScreenFrame::Showing, runningSwitch_);
    if (const auto devices = First<Core::IInputDevices>())
        devices->SetKeyNavigation(false);
    CloseMenus(false);
    emit SignalStartedSwitchFrame(record);
    RememberFocus();
    const auto keep = record->context ? record->context->localData.Get<System::KeepFocusLocalData>()
                                      : boost::shared_ptr<System::KeepFocusLocalData>();
    if (!(keep && keep->keep) && view_ && view_->scene()->focusItem())
        view_->scene()->focusItem()->clearFocus();
    connect(group, SIGNAL(finished()), this, SIGNAL(SignalFinishedSwitchFramePriv()));
    group->start(QAbstractAnimation::KeepWhenStopped);
}

void MainSceneViewManager::OnFinishedSwitchFrame()
{
    const System::SwitchFrameContextPtr record = runningSwitch_;
    if (!record)
        return;
    const auto keep = record->context ? record->context->localData.Get<System::KeepFocusLocalData>()
                                      : boost::shared_ptr<System::KeepFocusLocalData>();
    if (record->from) {
        if (IsHistoryCandidate(record)) {
            auto item = boost::make_shared<HistoryItem>();
            System::IFrameContextPtr handed;
            record->from->TakeFrameContext(handed);
            if (handed)
                item->context = handed;
            const auto flag = item->context->parameters.find("out_of_history");
            const bool outOfHistory = flag != item->context->parameters.end() && flag->second.type() == typeid(bool)
                                      && boost::any_cast<bool>(flag->second);
            if (!outOfHistory) {
                item->frameId = record->from->GetId();
                SaveFocus(record->from, item->context);
                history_.push_back(item);
            }
        }
        record->from->SetState(System::IScreenFrame::Hidden, record);
    }
    if (!(keep && keep->keep) && !(record->backward && RestoreSavedFocus(record->to, record->context)))
        FocusFrame(record->to);
    if (clearHistoryPending_) {
        history_.clear();
        clearHistoryPending_ = false;
    }
    record->to->SetState(System::IScreenFrame::Shown, record);
    emit SignalFinishedSwitchFrame(record);
    runningSwitch_.reset();
    if (queuedSwitch_) {
        const System::SwitchFrameContextPtr next = queuedSwitch_;
        queuedSwitch_.reset();
        ShowScreenFramePriv(next->to, next->context, next->animation, next->parameter, next->backward);
    } else if (styleUpdatePending_) {
        styleUpdatePending_ = false;
        UpdateStyle(1);
    }
    animationsEnabled_ = true;
}

bool MainSceneViewManager::IsHistoryCandidate(const System::SwitchFrameContextPtr& record) const
{
    if (!record || !record->from)
        return false;
    return !System::ComponentHasName(record->from, "out_of_history") && !record->backward;
}

MainSceneViewManager::HistoryItemPtr MainSceneViewManager::FindHistoryItem(int n) const
{
    if (clearHistoryPending_ || history_.empty())
        return {};
    HistoryItemPtr result;
    for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
        const auto frame = FrameWithId((*it)->frameId);
        if (!frame || frame->SkipInHistory((*it)->context))
            continue;
        result = *it;
        if (n == 0)
            break;
        --n;
    }
    return result;
}

bool MainSceneViewManager::HasPreviousFrame()
{
    return FindHistoryItem(0) != nullptr;
}

void MainSceneViewManager::ShowPreviousFrame(uint index)
{
    if (index == 0)
        return;
    const HistoryItemPtr item = FindHistoryItem(static_cast<int>(index) - 1);
    if (!item) {
        OnLastFrameBackCommand();
        return;
    }
    for (auto it = history_.begin(); it != history_.end(); ++it) {
        if (*it == item) {
            history_.erase(it, history_.end());
            break;
        }
    }
    ShowScreenFramePriv(FrameWithId(item->frameId), item->context, 2, QVariant(), true);
}

void MainSceneViewManager::ShowMainMenu(bool clear_history)
{
    const auto dataFile = First<Core::IDataFile>();
    if (!dataFile || !dataFile->GetDataFile() || runningSwitch_)
        return;
    clearHistoryPending_ = clearHistoryPending_ || clear_history;
    if (const auto opening = First<ICityOpeningFrame>()) {
        if (opening->NeedsOpening()) {
            opening->Show();
            return;
        }
    }
    if (const auto frame = FrameNamed(mainMenuFrameName_))
        static_cast<IScreenManager*>(this)->ShowScreenFrame(frame, System::IFrameContextPtr(), 1, QVariant());
}

void MainSceneViewManager::ShowRubrics()
{
    if (const auto frame = FrameNamed("rubrics_frame"))
        static_cast<IScreenManager*>(this)->ShowScreenFrame(frame, System::IFrameContextPtr(), 1, QVariant());
}

void MainSceneViewManager::OnOpenSearch()
{
    if (runningSwitch_)
        return;
    const auto search = FrameNamed("search_frame");
    if (!search)
        return;
    const auto manager = Resolve<System::IScreenManager>();
    const auto current = manager ? manager->GetCurrentFrame() : System::IScreenFramePtr();
    if (!current || current == search)
        return;
    auto context = System::MakeFrameContext();
    context->localData.Set(boost::make_shared<Search::FocusSearchBoxLocalData>(true));
    static_cast<IScreenManager*>(this)->ShowScreenFrame(search, context, 1, QVariant());
}

void MainSceneViewManager::OnBack(bool keyboard)
{
    if (view_ && view_->OverflowMenuWidget()->isVisible()) {
        view_->OverflowMenuWidget()->Hide(true);
        RestoreFocus();
        return;
    }
    if (view_ && view_->ContextMenuWidget()->isVisible()) {
        view_->ContextMenuWidget()->Hide(true);
        RestoreFocus();
        return;
    }
    if (!currentFrame_ || !currentFrame_->CanGoBack() || currentFrame_->GetState() != System::IScreenFrame::Shown)
        return;
    if (currentFrame_->OnBack())
        return;
    if (const auto selector = GetPropagatedSelector()) {
        if (selector->OnBack(currentFrame_))
            return;
    }
    const auto mainMenu = MainMenuFrame();
    if (keyboard && mainMenu && mainMenu->GetId() == currentFrame_->GetId()) {
        QCoreApplication::quit();
        return;
    }
    ShowPreviousFrame(1);
}

void MainSceneViewManager::OnLastFrameBackCommand()
{
    const auto services = First<Core::IBackgroundServiceManager>();
    const QStringList tasks = services ? services->GetServiceDescriptions(true) : QStringList();
    if (tasks.isEmpty()) {
        QCoreApplication::quit();
        return;
    }
    System::UIString text("MainSceneViewManager", "Tuvo performs the following tasks at the moment:");
    text.append(QStringLiteral("\n\n") + tasks.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    text.append(System::UIString("MainSceneViewManager",
                                 "Exiting the application will stop these tasks. You can also minimize Tuvo to "
                                 "continue running the tasks in background."));
    auto* dialog = new GlassDlg(System::UIString("MainSceneViewManager", "Running Tasks"), text, QString(), QString(),
                                System::UIString("MainSceneViewManager", "Minimize"),
                                System::UIString("MainSceneViewManager", "Exit"), 1, 1);
    connect(dialog, SIGNAL(LeftBtn()), this, SLOT(MinimizeApplication()));
    connect(dialog, SIGNAL(RightBtn()), qApp, SLOT(quit()));
    if (const auto manager = First<System::IScreenManager>())
        manager->OpenModalDialog(System::MakeModalDialogPtr(dialog));
    else
        qDeleteLaterObject<System::IModalDialog>(dialog, false);
}

void MainSceneViewManager::OnDataFileAboutToClose()
{
    clearHistoryPending_ = true;
}

void MainSceneViewManager::MinimizeApplication()
{
    if (QWidget* window = QApplication::activeWindow())
        window->showMinimized();
}
