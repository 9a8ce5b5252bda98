// The screen manager's keys and keyboard focus: back, dialog buttons, releases and focus memory.
#include "ui/toolkit/input/LineEditWrapper.h"
#include "system/registry/Resolve.h"
#include "tests/support/ui/UiFakes.h"
#include "tests/ui/manager/ScreenManagerFixture.h"
#include "ui/manager/GlassDlg.h"
#include "ui/manager/MainSceneViewManager.h"
#include "ui/manager/ModalDialogFrame.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A line edit that notes the reason of each focus it gets.
class NotingLineEdit : public LineEditWrapper
{
public:
    explicit NotingLineEdit(QGraphicsItem* parent) : LineEditWrapper(parent)
    {
        setFlag(QGraphicsItem::ItemIsFocusable);
    }
    std::vector<Qt::FocusReason> reasons;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        reasons.push_back(event->reason());
        LineEditWrapper::focusInEvent(event);
    }
};

// A frame that notes the key releases the screen manager passes on.
class KeyFrame : public TestSupport::TestFrame
{
public:
    explicit KeyFrame(const std::vector<std::string>& names) : TestFrame(names) {}
    void OnKeyAction(QKeyEvent* release) override { releases.push_back(release->key()); }
    std::vector<int> releases;
};

class FocusAndKeysTest : public TestSupport::ScreenManagerFixture
{
protected:
    template <class F = TestSupport::TestFrame>
    F* AddFrame(const std::string& name)
    {
        return Add(new F(std::vector<std::string>{name}));
    }
    void Key(int key, bool release = true) { ScreenManagerFixture::Key(key, release); }
};

TEST_F(FocusAndKeysTest, TheBackKeyGoesBackAndReleasesReachTheFrameInFront)
{
    auto* a = AddFrame<KeyFrame>("a");
    auto* b = AddFrame<KeyFrame>("b");
    Show(a);
    Show(b);
    Key(Qt::Key_Escape);
    Settle();
    EXPECT_EQ(manager_->GetCurrentFrame()->GetId(), a->GetId());
    EXPECT_EQ(b->releases, std::vector<int>{}) << "the press started a switch: its release goes nowhere";
    Key(Qt::Key_A);
    EXPECT_EQ(a->releases, std::vector<int>{Qt::Key_A});
}

TEST_F(FocusAndKeysTest, WithADialogOpenTheKeysPressItsButtons)
{
    auto* a = AddFrame<KeyFrame>("a");
    Show(a);
    auto* dialog = new GlassDlg(System::UIString(QStringLiteral("Delete?")), System::UIString(QStringLiteral("Sure?")),
                                QString(), QString(), ModalDialogBase::CancelText(), ModalDialogBase::NoText(), true, true);
    int left = 0;
    QObject::connect(dialog, &ModalDialogBase::LeftBtn, [&] { ++left; });
    manager_->OpenModalDialog(System::MakeModalDialogPtr(dialog));
    EXPECT_EQ(manager_->GetInputMode(), 3);
    Key(Qt::Key_Escape, false);
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(manager_->DialogStack().empty());
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(manager_->GetScene(), &up);
    EXPECT_TRUE(a->releases.empty()) << "the press went to the dialog";
    EXPECT_EQ(manager_->GetCurrentFrame()->GetId(), a->GetId());
}

TEST_F(FocusAndKeysTest, FramesFocusTheirLineEditByTheirSearchPanel)
{
    struct Case
    {
        int searchPanel;
        Qt::FocusReason reason;
    };
    const Case cases[] = {{1, Qt::OtherFocusReason}, {2, Qt::OtherFocusReason}, {4, Qt::MouseFocusReason}};
    for (const Case& c : cases) {
        auto* frame = AddFrame("panel" + std::to_string(c.searchPanel));
        frame->settings.searchPanel = c.searchPanel;
        auto* edit = new NotingLineEdit(frame->GetWidget());
        Show(frame);
        ASSERT_FALSE(edit->reasons.empty()) << c.searchPanel;
        EXPECT_EQ(edit->reasons.back(), c.reason) << c.searchPanel;
    }
}

TEST_F(FocusAndKeysTest, TheKeyboardOpensEvenWithNothingToFocus)
{
    auto* devices = new TestSupport::FakeInputDevices;
    holders_.push_back(System::MakeComponentHolder(devices));
    std::vector<bool> toggles;
    QObject::connect(manager_, &MainSceneViewManager::SignalKeyboardToggled, [&](bool shown) { toggles.push_back(shown); });
    manager_->ToggleKeyboard(true, nullptr);   // no target, no focus item, no line edit
    manager_->ToggleKeyboard(false, nullptr);
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
    EXPECT_EQ(devices->panelRequests, 0);
    devices->touch = false;
    manager_->ToggleKeyboard(true, nullptr);   // keypad devices have no on-screen keyboard
    EXPECT_EQ(toggles.size(), 2u);
}

TEST_F(FocusAndKeysTest, BackGivesTheFocusToTheWidgetOfTheSameNameAgain)
{
    auto* a = AddFrame("a");
    auto* b = AddFrame("b");
    auto* first = new QGraphicsVortWidget(a->GetWidget());
    first->setFlag(QGraphicsItem::ItemIsFocusable);
    auto* second = new QGraphicsVortWidget(a->GetWidget());
    second->setFlag(QGraphicsItem::ItemIsFocusable);
    second->setObjectName(QStringLiteral("details"));
    Show(a);
    second->setFocus();
    Show(b);
    delete second;
    auto* again = new QGraphicsVortWidget(a->GetWidget());
    again->setFlag(QGraphicsItem::ItemIsFocusable);
    again->setObjectName(QStringLiteral("details"));
    manager_->ShowPreviousFrame(1);
    Settle();
    ASSERT_EQ(manager_->GetCurrentFrame()->GetId(), a->GetId());
    EXPECT_EQ(manager_->GetScene()->focusItem(), again);
}

} // namespace
