// The screen manager's frames and modal dialogs, and dialog deletion.
#include "ui/manager/KeyboardSettingsWidget.h"
#include "ui/toolkit/input/GraphicsSwitchButton.h"
#include "ui/toolkit/input/GraphicsSwitchTextPanel.h"
#include "core/services/EasterEggsNewYear.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "ui/framework/FrameContext.h"
#include "ui/manager/HtmlDialog.h"
#include "ui/manager/HtmlFrame.h"
#include "ui/manager/MainSceneViewManager.h"
#include "core/services/BackgroundServiceManager.h"
#include "tests/support/ui/UiFakes.h"
#include "ui/framework/SessionManager.h"
#include "ui/manager/GlassDlg.h"
#include "ui/manager/MainGraphicsView.h"
#include "ui/manager/MainMenuPanel.h"
#include "tests/support/ui/DialogProbes.h"
#include "ui/manager/ModalDialogFrame.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QResizeEvent>
#include <QFile>
#include <QGraphicsWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using TestSupport::AnimationOf;
using TestSupport::TextOf;


void RunEvents()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

class Services : public System::QZComponentBase, public Core::IBackgroundServiceManager
{
public:
    Services() : QZComponentBase("Services") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::IBackgroundServiceManager>(this);
    }
    QStringList GetServiceDescriptions(bool activeOnly) override { return activeOnly ? running : QStringList(); }
    QStringList running;
};

class ScreenManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host_ = std::make_unique<QWidget>();
        host_->resize(480, 800);
        manager_ = new MainSceneViewManager(host_.get());
        holder_ = System::MakeComponentHolder(manager_);
        ASSERT_TRUE(Resolve<System::IScreenManager>());   // builds the view
        manager_->setDefaultAnimationPeriod(0);           // every switch ends at the next turn
        QObject::connect(manager_, &MainSceneViewManager::SignalStartedSwitchFrame,
                         [this](System::SwitchFrameContextPtr r) { started_.push_back(r); });
        QObject::connect(manager_, &MainSceneViewManager::SignalFinishedSwitchFrame,
                         [this](System::SwitchFrameContextPtr r) { finished_.push_back(r); });
    }
    void TearDown() override
    {
        started_.clear();
        finished_.clear();
        holder_.reset();
        frames_.clear();
        host_.reset();
        RunEvents();
    }
    TestSupport::TestFrame* AddFrame(const std::string& name)
    {
        auto* frame = new TestSupport::TestFrame({name});
        frames_.push_back(System::MakeComponentHolder(frame));
        return frame;
    }
    static System::IScreenFramePtr Ptr(TestSupport::TestFrame* frame)
    {
        return System::ResolveById<System::IScreenFrame>(frame->GetId());
    }
    void Show(TestSupport::TestFrame* frame, System::IFrameContextPtr context = {})
    {
        manager_->ShowScreenFrame(Ptr(frame), context, 1, QVariant());
    }
    // Shows the frames one after the other, each switch run to its end.
    void Walk(std::initializer_list<TestSupport::TestFrame*> frames)
    {
        for (auto* frame : frames) {
            Show(frame);
            Settle();
        }
    }
    // Runs the event loop until no switch runs (at most a second).
    void Settle()
    {
        QElapsedTimer timer;
        timer.start();
        do
            RunEvents();
        while (manager_->IsInputBlocked() && manager_->GetCurrentFrame() && timer.elapsed() < 1000);
    }
    // The title bar's height, above every frame that keeps its caption panel.
    qreal Bar() const { return static_cast<MainGraphicsView*>(manager_->View())->CaptionPanel()->BarHeight(); }
    std::vector<int> HistoryIds() const
    {
        std::vector<int> ids;
        for (const auto& item : manager_->History())
            ids.push_back(item->frameId);
        return ids;
    }

    std::unique_ptr<QWidget> host_;
    MainSceneViewManager* manager_ = nullptr;
    boost::shared_ptr<System::ComponentHolder> holder_;
    std::vector<boost::shared_ptr<System::ComponentHolder>> frames_;
    std::vector<System::SwitchFrameContextPtr> started_, finished_;
};

// Runs first: the first frame is announced once in the process.
TEST_F(ScreenManagerTest, FirstFrameIsAnnouncedOnceAndStartsTheNewYearCheck)
{
    int greetings = 0;
    Core::NewYearGreetingShell shell;
    shell.screenManager = [this]() -> QObject* { return manager_; };
    shell.openDialog = [&](const Core::NewYearGreetingDialog&) { return ++greetings, true; };
    Core::SetNewYearGreetingShell(shell);
    auto* greeting = new Core::EasterEggsNewYear([] { return QDateTime(QDate(2026, 12, 31), QTime(13, 0)); });
    frames_.push_back(System::MakeComponentHolder(greeting));
    greeting->Initialize();

    int announced = 0;
    QObject::connect(manager_, &MainSceneViewManager::SignalFirstFrameShown, [&] { ++announced; });
    Show(AddFrame("first"));
    EXPECT_EQ(announced, 1) << "when the first switch is asked for";
    EXPECT_EQ(greetings, 0);   // checked from the event loop, after the switch
    Settle();
    EXPECT_EQ(greetings, 1);
    Show(AddFrame("second"));
    EXPECT_EQ(announced, 1) << "once in the process";
    Core::SetNewYearGreetingShell({});
}

TEST_F(ScreenManagerTest, ASwitchStartsAtOnceAndFinishesFromTheEventLoop)
{
    auto* a = AddFrame("a");
    auto* b = AddFrame("b");
    const int session = System::SessionManager::session_id();
    Show(a);
    EXPECT_EQ(System::SessionManager::session_id(), session + 1);
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_TRUE(finished_.empty()) << "even a switch of 0 ms finishes from the event loop";
    EXPECT_EQ(started_[0]->animation, 3);
    EXPECT_FALSE(started_[0]->from);
    EXPECT_EQ(manager_->defaultAnimationPeriod(), 0);
    EXPECT_EQ(manager_->property("defaultAnimationPeriod").toInt(), 0);
    EXPECT_EQ(manager_->menuAnimationPeriod(), 0);
    EXPECT_EQ(a->log, (std::vector<std::string>{"enter", "state 0"}));
    EXPECT_TRUE(manager_->IsInputBlocked());
    Settle();
    ASSERT_EQ(finished_.size(), 1u);
    EXPECT_EQ(a->GetState(), 1);
    EXPECT_FALSE(manager_->IsInputBlocked());
    manager_->setDefaultAnimationPeriod(300);
    EXPECT_EQ(manager_->defaultAnimationPeriod(), 300);
    manager_->setMenuAnimationPeriod(0);
    EXPECT_EQ(manager_->menuAnimationPeriod(), 300);
    manager_->setMenuAnimationPeriod(120);
    EXPECT_EQ(manager_->menuAnimationPeriod(), 120);

    a->log.clear();
    manager_->setDefaultAnimationPeriod(0);
    Show(b);
    EXPECT_EQ(a->log, (std::vector<std::string>{"state 2"}));
    Settle();
    EXPECT_EQ(a->log, (std::vector<std::string>{"state 2", "take", "state 3"}));
    EXPECT_EQ(b->GetState(), 1);
    EXPECT_EQ(HistoryIds(), (std::vector<int>{a->GetId()}));
    EXPECT_FALSE(a->GetWidget()->isVisible());
    EXPECT_TRUE(b->GetWidget()->isVisible());
    EXPECT_EQ(b->GetWidget()->geometry(), QRectF(0, Bar(), 480, 760 - Bar())) << "between the bars";
}

TEST_F(ScreenManagerTest, RepeatedAndQueuedRequests)
{
    auto* a = AddFrame("a");
    auto* b = AddFrame("b");
    auto* c = AddFrame("c");
    Walk({a});
    started_.clear();
    const int session = System::SessionManager::session_id();
    Show(a);   // the current frame again: counted, nothing else
    EXPECT_EQ(System::SessionManager::session_id(), session + 1);
    EXPECT_TRUE(started_.empty());

    Show(b);
    Show(b);   // dropped while b is the running target
    Show(c);   // queued
    Show(a);   // replaces the queued c
    Settle();
    std::vector<int> targets;
    for (const auto& record : started_)
        targets.push_back(record->to->GetId());
    EXPECT_EQ(targets, (std::vector<int>{b->GetId(), a->GetId()}));
    EXPECT_EQ(c->GetState(), 3);
    EXPECT_EQ(manager_->GetCurrentFrame()->GetId(), a->GetId());
}

TEST_F(ScreenManagerTest, ContextsCarryTheGlobalDataOn)
{
    struct Trail : System::IFrameGlobalData
    {
    };
    struct Once : System::IFrameLocalData
    {
    };
    auto* a = AddFrame("a");
    auto* b = AddFrame("b");
    auto context = System::MakeFrameContext();
    auto trail = boost::make_shared<Trail>();
    context->globalData.Set(trail);
    context->localData.Set(boost::make_shared<Once>());
    Show(a, context);
    Settle();
    ASSERT_TRUE(manager_->GetGlobalData());
    EXPECT_EQ(manager_->GetGlobalData()->Get<Trail>(), trail);
    EXPECT_TRUE(manager_->GetLocalData()->Get<Once>());
    Show(b);
    Settle();
    EXPECT_EQ(manager_->GetGlobalData()->Get<Trail>(), trail);
    EXPECT_FALSE(manager_->GetLocalData()->Get<Once>());
}

TEST_F(ScreenManagerTest, HistoryKeepsWhatMayBeReturnedTo)
{
    auto* a = AddFrame("a");
    auto* hidden = new TestSupport::TestFrame({"h", "out_of_history"});
    frames_.push_back(System::MakeComponentHolder(hidden));
    auto* b = AddFrame("b");
    auto* c = AddFrame("c");
    auto* d = AddFrame("d");
    Walk({a, hidden, b});
    EXPECT_EQ(HistoryIds(), (std::vector<int>{a->GetId()}));

    // A context handed out with "out_of_history" = true is not recorded; an int 1 does not count.
    auto context = System::MakeFrameContext();
    context->parameters["out_of_history"] = true;
    Show(c, context);
    Settle();
    Show(d);
    Settle();
    EXPECT_EQ(HistoryIds(), (std::vector<int>{a->GetId(), b->GetId()}));
    context = System::MakeFrameContext();
    context->parameters["out_of_history"] = 1;
    Show(c, context);
    Settle();
    Show(a);
    Settle();
    EXPECT_EQ(HistoryIds(), (std::vector<int>{a->GetId(), b->GetId(), d->GetId(), c->GetId()}));
}

TEST_F(ScreenManagerTest, GoingBackRestoresTheFrameWithItsContextAndRecordsNothing)
{
    auto* a = AddFrame("a");
    auto* b = AddFrame("b");
    auto* c = AddFrame("c");
    auto context = System::MakeFrameContext();
    context->parameters["filial_id"] = 7;
    Show(a, context);
    Settle();
    Walk({b, c});
    EXPECT_TRUE(manager_->HasPreviousFrame());

    b->skipInHistory = true;
    manager_->ShowPreviousFrame(0);   // nothing
    EXPECT_TRUE(started_.back()->to->GetId() == c->GetId());
    manager_->ShowPreviousFrame(3);   // fewer usable entries: the oldest usable one
    ASSERT_TRUE(started_.back()->backward);
    EXPECT_EQ(started_.back()->animation, 2);
    EXPECT_EQ(started_.back()->to->GetId(), a->GetId());
    EXPECT_EQ(started_.back()->context->Parameter<int>("filial_id", 0), 7);
    Settle();
    EXPECT_TRUE(manager_->History().empty());
    EXPECT_TRUE(a->IsActive());
    EXPECT_FALSE(manager_->HasPreviousFrame());
}

TEST_F(ScreenManagerTest, TheHistoryIsBoundedAfterTheMainMenu)
{
    auto* menu = AddFrame("main_menu_frame");
    auto* a = AddFrame("a");
    auto* b = AddFrame("b");
    manager_->SetMainMenuFrameName("main_menu_frame");
    Walk({menu});
    for (int i = 0; i < 21; ++i)
        Walk({i % 2 ? b : a});
    ASSERT_EQ(manager_->History().size(), 21u);
    EXPECT_EQ(manager_->History().front()->frameId, menu->GetId());
    const int second = (*std::next(manager_->History().begin()))->frameId;
    const auto third = *std::next(manager_->History().begin(), 2);
    Walk({b});
    EXPECT_EQ(manager_->History().size(), 21u);
    EXPECT_EQ(manager_->History().front()->frameId, menu->GetId());
    EXPECT_EQ(*std::next(manager_->History().begin()), third) << "entry " << second << " erased";

    // Without the main menu in the history nothing is erased.
    manager_->SetMainMenuFrameName("c");
    AddFrame("c");
    for (int i = 0; i < 3; ++i)
        Walk({i % 2 ? b : a});
    EXPECT_EQ(manager_->History().size(), 24u);
}

TEST_F(ScreenManagerTest, MainMenuNeedsAnOpenCityAndKeepsItsOwnCopyOfTheName)
{
    auto* menu = AddFrame("main_menu_frame");
    {
        std::string name = "main_menu_frame";
        manager_->SetMainMenuFrameName(name.c_str());
        name.assign(name.size(), 'x');   // the caller's buffer changes afterwards
    }
    manager_->ShowMainMenu(false);
    EXPECT_FALSE(manager_->GetCurrentFrame()) << "no city open";
    auto* city = new TestSupport::OpenCityFile;
    frames_.push_back(System::MakeComponentHolder(city));
    manager_->ShowMainMenu(false);
    ASSERT_TRUE(manager_->GetCurrentFrame());
    EXPECT_EQ(manager_->GetCurrentFrame()->GetId(), menu->GetId());
    Settle();
}

TEST_F(ScreenManagerTest, AClosingCityEmptiesTheHistoryAtTheEndOfTheNextSwitch)
{
    auto* a = AddFrame("a");
    auto* b = AddFrame("b");
    auto* c = AddFrame("c");
    Walk({a, b});
    ASSERT_TRUE(manager_->HasPreviousFrame());
    QMetaObject::invokeMethod(manager_, "OnDataFileAboutToClose");
    EXPECT_FALSE(manager_->HasPreviousFrame());
    Walk({c});
    EXPECT_TRUE(manager_->History().empty());
    EXPECT_FALSE(manager_->HasPreviousFrame());
}

TEST_F(ScreenManagerTest, BackAsksTheFrameFirstAndEndsTheApplicationOnTheOldestFrame)
{
    auto* menu = AddFrame("main_menu_frame");
    auto* a = AddFrame("a");
    manager_->SetMainMenuFrameName("main_menu_frame");
    Walk({menu, a});

    a->usesBack = true;
    manager_->OnBack(false);
    EXPECT_EQ(a->log.back(), "back");
    EXPECT_EQ(manager_->GetCurrentFrame()->GetId(), a->GetId());
    a->usesBack = false;
    a->canGoBack = false;
    const auto asked = a->log.size();
    manager_->OnBack(false);
    EXPECT_EQ(a->log.size(), asked) << "a frame that cannot go back is not asked";
    a->canGoBack = true;
    manager_->OnBack(false);
    EXPECT_EQ(started_.back()->to->GetId(), menu->GetId());
    manager_->OnBack(false);   // the switch is still running: back waits for a shown frame
    Settle();

    // On the oldest frame, running background services ask before the application ends.
    auto* services = new Services;
    services->running = QStringList{QStringLiteral("Downloading Praha")};
    frames_.push_back(System::MakeComponentHolder(services));
    manager_->OnBack(false);
    ASSERT_EQ(manager_->DialogStack().size(), 1u);
    auto* question = dynamic_cast<GlassDlg*>(manager_->DialogStack().front()->Dialog());
    ASSERT_TRUE(question);
    EXPECT_EQ(question->GetCaption().toString(), QStringLiteral("Running Tasks"));
    EXPECT_TRUE(TextOf(question).contains(QStringLiteral("at the moment:\n\nDownloading Praha\nExiting")));
    EXPECT_EQ(question->GetButtonText(0).toString(), QStringLiteral("Minimize"));
    EXPECT_EQ(question->GetButtonText(1).toString(), QStringLiteral("Exit"));
    question->Close();
    Settle();
}

TEST_F(ScreenManagerTest, FramesTakeTheSceneAndTheirCategories)
{
    auto* a = AddFrame("a");
    Walk({a});
    ASSERT_GT(Bar(), 0);
    EXPECT_EQ(manager_->GetFrameRect(Ptr(a)), QRectF(0, Bar(), 480, 760 - Bar()));
    auto* full = AddFrame("full");
    full->settings.frameArea = 2;
    EXPECT_EQ(manager_->GetFrameRect(Ptr(full)), QRectF(0, 0, 480, 800));
    auto* bare = AddFrame("bare");
    bare->settings.confirmButton = 2;
    bare->settings.menuButton = 2;
    bare->settings.captionPanel = 2;
    EXPECT_EQ(manager_->GetFrameRect(Ptr(bare)), QRectF(0, 0, 480, 800)) << "no bars";
    EXPECT_EQ(manager_->GetSceneCenter(), QPointF(240, 400));
    EXPECT_TRUE(manager_->GetFrameCategories(nullptr).empty());
    EXPECT_EQ(manager_->GetFrameCategories(Ptr(a).get()), (std::list<std::string>{a->GetContextCategory()}));
    host_->resize(480, 600);
    QResizeEvent resize(QSize(480, 600), QSize(480, 800));
    QCoreApplication::sendEvent(host_.get(), &resize);
    EXPECT_EQ(a->GetWidget()->geometry(), QRectF(0, Bar(), 480, 560 - Bar()));
}

TEST_F(ScreenManagerTest, ListsTakeTheDefaultPeriodOnceTheFirstSwitchHasFinished)
{
    GraphicsListWidget list(nullptr, Qt::Vertical, Qt::AlignTop);
    manager_->setDefaultAnimationPeriod(300);
    EXPECT_EQ(list.animationDuration(), 0) << "the first frame appears at once";
    EXPECT_EQ(list.animationSpeed(), 0);
    Walk({AddFrame("first")});
    EXPECT_EQ(list.animationDuration(), 300);
    EXPECT_TRUE(manager_->setProperty("defaultAnimationPeriod", 40));
    EXPECT_EQ(list.animationDuration(), 40);
    holder_.reset();
    EXPECT_EQ(list.animationDuration(), 0)
        << "without a screen manager, the period read when the list was made";
}

TEST_F(ScreenManagerTest, HtmlFrameShowsAFileOrATextThroughItsInterface)
{
    frames_.push_back(System::MakeComponentHolder(new HtmlFrame));
    auto html = Resolve<IHtmlFrame>();
    ASSERT_TRUE(html);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<p>Neu in dieser Version: Stra\u00dfen</p>").toUtf8());
    file.close();

    html->ShowFile(System::UIString(QStringLiteral("What's New")), path, true, true, true);
    auto* frame = dynamic_cast<HtmlFrame*>(manager_->GetCurrentFrame().get());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetCaption().toString(), QStringLiteral("What's New"));
    EXPECT_TRUE(boost::any_cast<bool>(frame->GetContext()->parameters.at("__open_modally")));
    Settle();
    ASSERT_TRUE(frame->Widget());
    EXPECT_EQ(frame->Widget()->Paragraphs(), QStringList{QStringLiteral("Neu in dieser Version: Stra\u00dfen")});
    EXPECT_EQ(frame->Widget()->Count(), 1);

    Show(AddFrame("about"));
    Settle();
    EXPECT_FALSE(frame->Widget()) << "the widget goes when the frame is hidden";
    html->ShowText(System::UIString(QStringLiteral("Imprint")), System::UIString(QStringLiteral("Vellumark")), false,
                   true, false);
    EXPECT_EQ(frame->GetCaption().toString(), QStringLiteral("Imprint"));
    Settle();
    ASSERT_TRUE(frame->Widget());
    EXPECT_EQ(frame->Widget()->Paragraphs(), QStringList{QStringLiteral("Vellumark")});
}

TEST_F(ScreenManagerTest, TheAgreementDialogClosesOnEitherButtonAndIsDeleted)
{
    auto* dialog = new HtmlDialog(System::UIString(QStringLiteral("Caption")), false,
                                  System::UIString(QStringLiteral("Accept")), System::UIString(QStringLiteral("Reject")));
    QPointer<HtmlDialog> guard(dialog);
    int right = 0;
    QObject::connect(dialog, &HtmlDialog::RightBtn, [&] { ++right; });
    manager_->OpenModalDialog(System::MakeModalDialogPtr(dialog));
    EXPECT_TRUE(manager_->IsModalDialogShown());
    ASSERT_EQ(manager_->DialogStack().size(), 1u);
    EXPECT_EQ(dialog->GetWidget()->scene(), manager_->GetScene());
    EXPECT_EQ(dialog->GetButtonText(System::IModalDialog::LeftButton).toString(), QStringLiteral("Reject"));

    manager_->DialogStack().back()->ControlPanel()->Button(0)->Click();
    EXPECT_EQ(right, 1);
    EXPECT_TRUE(manager_->DialogStack().empty());
    EXPECT_NE(manager_->GetInputMode(), 3);
    Settle();
    EXPECT_TRUE(guard.isNull());
}

// The interface's operations with nothing behind them.
class NoDialog : public System::IModalDialog
{
public:
    System::UIString GetCaption() const override { return {}; }
    QGraphicsWidget* GetWidget() override { return nullptr; }
    System::UIString GetButtonText(int) const override { return {}; }
    bool IsButtonEnabled(int) const override { return true; }
};

class Deferred : public QGraphicsWidget, public NoDialog, public System::DeferredDeleter
{
public:
    void DeferredDelete(bool) override { ++asked; }
    int asked = 0;
};

class PlainDialog : public NoDialog
{
public:
    explicit PlainDialog(bool* deleted) : deleted_(deleted) {}
    ~PlainDialog() override { *deleted_ = true; }

private:
    bool* deleted_;
};

TEST(DeleteLater, EachKindOfDialogIsDeletedItsOwnWay)
{
    qDeleteLaterObject<System::IModalDialog>(nullptr, false);

    auto* deferred = new Deferred;
    QPointer<Deferred> deferred_guard(deferred);
    qDeleteLaterObject<System::IModalDialog>(deferred, false);
    RunEvents();
    ASSERT_FALSE(deferred_guard.isNull());
    EXPECT_EQ(deferred->asked, 1);
    qDeleteLaterObject<System::IModalDialog>(deferred, true);
    EXPECT_FALSE(deferred_guard.isNull());   // through the event loop
    RunEvents();
    EXPECT_TRUE(deferred_guard.isNull());

    bool deleted = false;
    qDeleteLaterObject<System::IModalDialog>(new PlainDialog(&deleted), false);
    EXPECT_TRUE(deleted);
}

} // namespace

namespace {

TEST_F(ScreenManagerTest, WatchesNoInputAndAnnouncesAWindowChangeAsAVisibleRectChange)
{
    const auto watcher = Resolve<System::IUserInputWatcher>();
    ASSERT_TRUE(watcher);
    watcher->OnUserInput();
    EXPECT_EQ(watcher->GetInputTimeout(), -1);
    int changes = 0;
    QObject::connect(manager_, &MainSceneViewManager::SignalVisibleRectChanged, [&] { ++changes; });
    static_cast<IWindowObserverListener*>(manager_)->OnWindowChanged();
    EXPECT_EQ(changes, 1);
}

} // namespace

namespace {

TEST_F(ScreenManagerTest, KeyboardSectionLoadsAndAppliesTheSystemKeyboardChoiceAndHidesWithoutOne)
{
    const auto member = Resolve<Mine::ISettingsMember>();
    ASSERT_TRUE(member);
    EXPECT_TRUE(member->CreateSettingsWidget()->GetWidget()->isVisibleTo(nullptr));   // no input devices

    auto* devices = new TestSupport::FakeInputDevices;
    const auto holder = System::MakeComponentHolder(devices);
    devices->useSystemKeyboard = false;
    const auto hidden = member->CreateSettingsWidget();
    EXPECT_FALSE(hidden->GetWidget()->isVisibleTo(nullptr));   // no keyboard of the phone's own

    devices->systemKeyboard = true;
    const auto section = member->CreateSettingsWidget();
    EXPECT_TRUE(section->GetWidget()->isVisibleTo(nullptr));
    auto* keyboard = static_cast<KeyboardSettingsWidget*>(section->GetWidget());
    EXPECT_FALSE(keyboard->SwitchPanel()->SwitchButton()->IsChecked());
    keyboard->SwitchPanel()->SwitchButton()->SetChecked(true);
    section->Apply();
    EXPECT_TRUE(devices->useSystemKeyboard);
}

} // namespace
