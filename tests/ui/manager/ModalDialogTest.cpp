// The modal dialog base: button handling, closing and the frame the screen manager shows.
#include "system/registry/ComponentRegistry.h"
#include "ui/manager/MainSceneViewManager.h"
#include "ui/manager/ModalDialogBase.h"
#include "ui/manager/ModalDialogFrame.h"
#include "tests/support/ui/UiFakes.h"
#include "core/services/Actions.h"
#include "system/registry/Resolve.h"
#include "ui/framework/SessionManager.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QResizeEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A dialog that writes down what happens, in order.
class JournalDialog : public ModalDialogT<QGraphicsVortWidget>
{
public:
    JournalDialog(bool closeOnLeft, bool closeOnRight)
        : ModalDialogT<QGraphicsVortWidget>(System::UIString(QStringLiteral("Caption")), System::UIString(QStringLiteral("Left")),
                                            System::UIString(QStringLiteral("Right")), closeOnLeft, closeOnRight)
    {
        connect(this, &ModalDialogBase::SignalWantClose, [this] { journal.push_back("close"); });
        connect(this, &ModalDialogBase::LeftBtn, [this] { journal.push_back("left"); });
        connect(this, &ModalDialogBase::RightBtn, [this] { journal.push_back("right"); });
    }
    void Press(PanelButton button) { emit SignalButtonClicked(this, button); }
    std::vector<std::string> journal;

protected:
    void ButtonClicked(PanelButton button) override { journal.push_back("hook" + std::to_string(button)); }
};

TEST(ModalDialogBase, ButtonsCloseBeforeTheirSignalOnlyWhenAskedTo)
{
    struct Case
    {
        bool closeOnLeft, closeOnRight;
        System::IModalDialog::PanelButton button;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {true, false, System::IModalDialog::LeftButton, {"close", "left", "hook0"}},
        {true, false, System::IModalDialog::RightButton, {"right", "hook1"}},
        {false, true, System::IModalDialog::RightButton, {"close", "right", "hook1"}},
        {false, false, System::IModalDialog::LeftButton, {"left", "hook0"}},
    };
    for (const Case& c : cases) {
        JournalDialog dialog(c.closeOnLeft, c.closeOnRight);
        dialog.Press(c.button);
        EXPECT_EQ(dialog.journal, c.journal) << c.closeOnLeft << c.closeOnRight << c.button;
    }
    JournalDialog dialog(false, false);
    EXPECT_EQ(dialog.GetButtonText(5).toString(), QStringLiteral("Right"));
    EXPECT_EQ(dialog.GetButtonText(System::IModalDialog::LeftButton).toString(), QStringLiteral("Left"));
}

// A dialog with a switchable left button and a caption that may be empty.
class SwitchDialog : public JournalDialog
{
public:
    explicit SwitchDialog(const char* caption = "Caption") : JournalDialog(false, true), caption_(QLatin1String(caption)) {}
    System::UIString GetCaption() const override { return System::UIString(caption_); }
    bool IsButtonEnabled(int button) const override { return button != LeftButton || leftEnabled; }
    bool leftEnabled = true;

private:
    QString caption_;
};

class DialogStackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host_.resize(480, 800);
        ASSERT_TRUE(Resolve<System::IScreenManager>());
        manager_->setDefaultAnimationPeriod(0);
        QObject::connect(manager_, &MainSceneViewManager::SignalHideModal, [this] { ++hides_; });
    }
    void TearDown() override
    {
        holders_.clear();
        RunEvents();
    }
    SwitchDialog* Open(const char* caption = "Caption")
    {
        auto* dialog = new SwitchDialog(caption);
        manager_->OpenModalDialog(System::MakeModalDialogPtr(dialog));
        return dialog;
    }
    // The recorded actions as "name:caption".
    std::vector<QString> Actions() const
    {
        std::vector<QString> actions;
        for (const auto& record : recorder_->records)
            actions.push_back(record.action + QLatin1Char(':') + record.parameters.value(QStringLiteral("caption")));
        return actions;
    }
    ModalDialogFrame* FrameOf(System::IModalDialog* dialog) const
    {
        for (ModalDialogFrame* frame : manager_->DialogStack())
            if (frame->Dialog() == dialog)
                return frame;
        return nullptr;
    }
    static void RunEvents()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    QWidget host_;
    MainSceneViewManager* manager_ = new MainSceneViewManager(&host_);
    TestSupport::RecordingCollector* recorder_ = new TestSupport::RecordingCollector;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_{System::MakeComponentHolder(manager_),
                                                                     System::MakeComponentHolder(recorder_)};
    int hides_ = 0;
};

TEST_F(DialogStackTest, AnOpenDialogFillsTheSceneAndLeavesItWhenItCloses)
{
    manager_->OpenModalDialog(System::IModalDialogPtr());   // nothing to show: ignored
    EXPECT_TRUE(manager_->DialogStack().empty());

    const int session = System::SessionManager::session_id();
    SwitchDialog* dialog = Open();
    QPointer<QObject> alive(dialog);
    ModalDialogFrame* frame = FrameOf(dialog);
    ASSERT_TRUE(frame);
    EXPECT_EQ(System::SessionManager::session_id(), session + 1);
    EXPECT_EQ(manager_->GetInputMode(), 3);
    RunEvents();
    EXPECT_EQ(frame->geometry(), QRectF(0, 0, 480, 800));
    EXPECT_EQ(dialog->GetWidget()->parentItem(), frame);
    ASSERT_TRUE(frame->Caption());
    EXPECT_EQ(dialog->GetWidget()->pos().y(), frame->Caption()->size().height());

    // Emptying a button's text takes the button off the open dialog at once.
    EXPECT_EQ(frame->ControlPanel()->ButtonsState(), 5);
    dialog->SetLeftButtonText(ModalDialogBase::NoText());
    EXPECT_EQ(frame->ControlPanel()->ButtonsState(), 4);

    QPointer<ModalDialogFrame> frameAlive(frame);
    manager_->setDefaultAnimationPeriod(40);
    frame->ControlPanel()->Button(0)->Click();   // the right button closes
    EXPECT_TRUE(manager_->DialogStack().empty());
    EXPECT_TRUE(frame->IsClosing());
    frame->ControlPanel()->Button(0)->Click();   // ignored while the frame slides away
    EXPECT_EQ(std::count(dialog->journal.begin(), dialog->journal.end(), "right"), 1);
    QElapsedTimer timer;
    timer.start();
    while (!frameAlive.isNull() && timer.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(frameAlive.isNull());
    EXPECT_TRUE(alive.isNull()) << "the dialog goes with its frame";
    EXPECT_EQ(Actions(), (std::vector<QString>{"OpenModalDialog:Caption", "CloseModalDialog:Caption"}));
}

TEST_F(DialogStackTest, ClosingALowerDialogWalksAroundTheTop)
{
    SwitchDialog* lower = Open();
    SwitchDialog* upper = Open("");
    ASSERT_EQ(manager_->DialogStack().size(), 2u);
    EXPECT_FALSE(FrameOf(upper)->Caption()) << "an empty caption gets no caption item";
    lower->Close();
    ASSERT_EQ(manager_->DialogStack().size(), 1u);
    EXPECT_EQ(manager_->DialogStack().back()->Dialog(), upper);
    EXPECT_EQ(hides_, 1);
    EXPECT_EQ(Actions().back(), QStringLiteral("CloseModalDialog:Caption"));

    const auto recorded = Actions().size();
    SwitchDialog stranger;
    manager_->OnCloseModalDialog(&stranger);   // not on the stack: announced, not recorded
    EXPECT_EQ(hides_, 2);
    EXPECT_EQ(Actions().size(), recorded);
    upper->Close();
    EXPECT_TRUE(manager_->DialogStack().empty());
    manager_->OnCloseModalDialog(&stranger);   // nothing open: nothing at all
    EXPECT_EQ(hides_, 3);
    RunEvents();
}

TEST_F(DialogStackTest, DisabledButtonsAndResizes)
{
    auto* dialog = new SwitchDialog;
    dialog->leftEnabled = false;
    manager_->OpenModalDialog(System::MakeModalDialogPtr(dialog));
    ModalDialogFrame* frame = FrameOf(dialog);
    ASSERT_TRUE(frame);
    EXPECT_FALSE(frame->ControlPanel()->Button(1)->isEnabled());
    EXPECT_TRUE(frame->ControlPanel()->Button(0)->isEnabled());
    host_.resize(480, 600);
    QResizeEvent resize(QSize(480, 600), QSize(480, 800));
    QCoreApplication::sendEvent(&host_, &resize);
    EXPECT_EQ(frame->geometry(), QRectF(0, 0, 480, 600));
    dialog->Close();
    RunEvents();
}

} // namespace
