// Frame contexts, the screen manager's frames and modal dialogs, and dialog deletion.
#include "core/services/EasterEggsNewYear.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "ui/framework/FrameContext.h"
#include "ui/widgets/GraphicsListBaseWidget.h"
#include "ui/manager/HtmlDialog.h"
#include "ui/manager/HtmlFrame.h"
#include "ui/manager/MainSceneViewManager.h"
#include "ui/framework/ScreenFrame.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QGraphicsWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

void RunEvents()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

struct LocalA : System::IFrameLocalData
{
    explicit LocalA(int v) : value(v) {}
    int value;
};
struct LocalB : System::IFrameLocalData
{
};
struct Global : System::IFrameGlobalData
{
};

TEST(FrameContext, SwitchContextCopiesValuesAndPutsOwnLocalsOverTheOthers)
{
    auto own = System::MakeFrameContext();
    own->values["k"] = 5;
    own->globalData.Set(boost::make_shared<Global>());
    own->localData.Set(boost::make_shared<LocalA>(1));
    auto other = System::MakeFrameContext();
    other->localData.Set(boost::make_shared<LocalA>(2));
    other->localData.Set(boost::make_shared<LocalB>());

    auto merged = own->MakeSwitchContext(other);
    EXPECT_EQ(boost::any_cast<int>(merged->values.at("k")), 5);
    EXPECT_TRUE(merged->globalData.Get<Global>());
    ASSERT_TRUE(merged->localData.Get<LocalA>());
    EXPECT_EQ(merged->localData.Get<LocalA>()->value, 1);
    EXPECT_TRUE(merged->localData.Get<LocalB>());

    auto alone = own->MakeSwitchContext({});
    EXPECT_FALSE(alone->localData.Get<LocalB>());
    EXPECT_EQ(alone->localData.Get<LocalA>()->value, 1);

    auto fresh = System::MakeFrameContext();
    EXPECT_TRUE(fresh->values.empty());
    EXPECT_FALSE(fresh->internalData);
    EXPECT_TRUE(fresh->localData.empty());
}

class TestFrame : public System::ScreenFrame
{
public:
    explicit TestFrame(const std::string& name) : ScreenFrame(name, QString::fromStdString(name)), name_(name) {}
    void Register() override
    {
        RegisterComponent();
        RegisterNames(name_);
    }

private:
    std::string name_;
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
    }
    void TearDown() override
    {
        frames_.clear();
        holder_.reset();
        host_.reset();
        RunEvents();
    }
    System::IScreenFramePtr AddFrame(const std::string& name)
    {
        frames_.push_back(System::MakeComponentHolder(new TestFrame(name)));
        return System::ResolveByName<System::IScreenFrame>(name);
    }

    std::unique_ptr<QWidget> host_;
    MainSceneViewManager* manager_ = nullptr;
    boost::shared_ptr<System::ComponentHolder> holder_;
    std::vector<boost::shared_ptr<System::ComponentHolder>> frames_;
};

TEST_F(ScreenManagerTest, FirstFrameIsAnnouncedOnce)
{
    int announced = 0;
    QObject::connect(manager_, &MainSceneViewManager::SignalFirstFrameShown, [&] { ++announced; });
    auto first = AddFrame("first");
    EXPECT_EQ(announced, 0);
    manager_->ShowScreenFrame(first, System::MakeFrameContext(), 1, QVariant());
    manager_->ShowScreenFrame(AddFrame("second"), System::MakeFrameContext(), 1, QVariant());
    manager_->ShowScreenFrame(first, System::MakeFrameContext(), 1, QVariant());
    EXPECT_EQ(announced, 1);
}

TEST_F(ScreenManagerTest, FirstFrameStartsTheNewYearCheck)
{
    int greetings = 0;
    Core::NewYearGreetingShell shell;
    shell.screenManager = [this]() -> QObject* { return manager_; };
    shell.openDialog = [&](const Core::NewYearGreetingDialog&) { return ++greetings, true; };
    Core::SetNewYearGreetingShell(shell);
    auto* greeting = new Core::EasterEggsNewYear([] { return QDateTime(QDate(2026, 12, 31), QTime(13, 0)); });
    frames_.push_back(System::MakeComponentHolder(greeting));
    greeting->Initialize();

    manager_->ShowScreenFrame(AddFrame("first"), System::MakeFrameContext(), 1, QVariant());
    EXPECT_EQ(greetings, 0);   // checked from the event loop, after the switch
    RunEvents();
    EXPECT_EQ(greetings, 1);
    Core::SetNewYearGreetingShell({});
}

TEST_F(ScreenManagerTest, HtmlFrameShowsAFileThroughItsInterface)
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

    html->ShowHtmlFile(System::UIString(QStringLiteral("What's New")), path, true, true, true);
    auto* frame = dynamic_cast<HtmlFrame*>(manager_->GetCurrentFrame().get());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Caption().toString(), QStringLiteral("What's New"));
    EXPECT_TRUE(frame->Html().contains(QStringLiteral("Neu in dieser Version")));
    EXPECT_TRUE(boost::any_cast<bool>(frame->Context()->values.at("__open_modally")));

    // A missing file is logged; the screen still opens, empty.
    html->ShowHtmlFile(System::UIString(QStringLiteral("Other")), dir.filePath(QStringLiteral("missing.html")), true,
                       false, false);
    EXPECT_EQ(frame->Caption().toString(), QStringLiteral("Other"));
    EXPECT_TRUE(frame->Html().isEmpty());
    EXPECT_EQ(frame->Context()->values.count("__open_modally"), 0u);
}

TEST_F(ScreenManagerTest, ShowsOneFrameAtATimeAndKeepsAtMostTwentyInHistory)
{
    EXPECT_FALSE(manager_->GetCurrentFrame());
    auto first = AddFrame("first");
    auto second = AddFrame("second");
    manager_->ShowScreenFrame(first, System::MakeFrameContext(), 1, QVariant());
    manager_->ShowScreenFrame(second, System::MakeFrameContext(), 1, QVariant());
    EXPECT_EQ(manager_->GetCurrentFrame(), second);
    EXPECT_FALSE(first->GetFrameWidget()->isVisible());
    EXPECT_TRUE(second->GetFrameWidget()->isVisible());
    EXPECT_EQ(second->GetFrameWidget()->size(), QSizeF(480, 800));

    for (int i = 0; i < 25; ++i)
        manager_->ShowScreenFrame(i % 2 ? second : first, System::MakeFrameContext(), 1, QVariant());
    EXPECT_EQ(manager_->History().size(), 20u);
    EXPECT_EQ(first->GetFrameState(), 3);
}

TEST_F(ScreenManagerTest, AnimationsTakeTheDefaultPeriodFromTheFirstFrameOn)
{
    GraphicsListWidget list(nullptr, Qt::Vertical, Qt::AlignTop);
    EXPECT_EQ(manager_->property("defaultAnimationPeriod").toInt(), 0) << "the first frame appears at once";
    EXPECT_EQ(list.DefaultAnimationPeriod(), 0);
    EXPECT_EQ(list.DefaultScrollSpeed(), 0);
    manager_->ShowScreenFrame(AddFrame("first"), System::MakeFrameContext(), 1, QVariant());
    EXPECT_EQ(list.DefaultAnimationPeriod(), 300);
    EXPECT_TRUE(manager_->setProperty("defaultAnimationPeriod", 40));
    EXPECT_EQ(list.DefaultAnimationPeriod(), 40);
    holder_.reset();
    EXPECT_EQ(list.DefaultAnimationPeriod(), GraphicsScrollArea::c_default_animation_period)
        << "the scroll area's own period without a screen manager";
}

TEST_F(ScreenManagerTest, ShowMainMenuOpensTheNamedFrame)
{
    manager_->ShowMainMenu(false);   // no name yet: nothing
    EXPECT_FALSE(manager_->GetCurrentFrame());
    auto menu = AddFrame("main_menu_frame");
    manager_->SetMainMenuFrameId("main_menu_frame");
    manager_->ShowMainMenu(false);
    EXPECT_EQ(manager_->GetCurrentFrame(), menu);
}

TEST_F(ScreenManagerTest, ModalDialogIsReleasedAndDeletedWhenItsButtonCloses)
{
    auto* dialog = new HtmlDialog(System::UIString(QStringLiteral("Caption")), 0,
                                  System::UIString(QStringLiteral("Accept")), System::UIString(QStringLiteral("Reject")));
    QPointer<HtmlDialog> guard(dialog);
    int right = 0;
    QObject::connect(dialog, &HtmlDialog::RightBtn, [&] { ++right; });
    manager_->OpenModalDialog(System::MakeModalDialogPtr(dialog));
    EXPECT_EQ(manager_->GetInteractionState(), 3);
    EXPECT_EQ(dialog->scene(), manager_->GetScene());

    dialog->RightButton()->click();
    dialog->RightButton()->click();   // a closed dialog ignores further presses
    EXPECT_EQ(right, 1);
    EXPECT_TRUE(manager_->Dialogs().empty());
    EXPECT_NE(manager_->GetInteractionState(), 3);
    RunEvents();
    EXPECT_TRUE(guard.isNull());
}

TEST(HtmlDialogTest, ShowsEveryLineOfTheFileThroughTheEventLoop)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("text.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QStringList lines;
    for (int i = 0; i < 45; ++i)
        lines << QStringLiteral("Paragraph %1 \u00e9").arg(i);
    file.write(lines.join('\n').toUtf8());
    file.close();

    HtmlDialog dialog(System::UIString(QStringLiteral("c")), 0, System::UIString::null, System::UIString::null);
    EXPECT_FALSE(dialog.LeftButton());
    EXPECT_FALSE(dialog.RightButton());
    ASSERT_TRUE(dialog.SetContentFile(path));
    EXPECT_EQ(dialog.ShownParagraphCount(), 0);
    RunEvents();
    EXPECT_EQ(dialog.ShownParagraphCount(), 45);

    EXPECT_FALSE(dialog.SetContentFile(dir.filePath(QStringLiteral("missing.txt"))));
}

class Deferred : public QGraphicsWidget, public System::IModalDialog, public System::DeferredDeleter
{
public:
    QGraphicsWidget* GetDialogWidget() override { return this; }
    void DeferredDelete() override { ++asked; }
    int asked = 0;
};

class PlainDialog : public System::IModalDialog
{
public:
    explicit PlainDialog(bool* deleted) : deleted_(deleted) {}
    ~PlainDialog() override { *deleted_ = true; }
    QGraphicsWidget* GetDialogWidget() override { return nullptr; }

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
