// The bottom bar: its two buttons and placeholders, and what the frame context panel shows.
#include "system/registry/Resolve.h"
#include "tests/support/ui/UiFakes.h"
#include "ui/framework/SimpleButton.h"
#include "ui/manager/FrameContextPanel.h"
#include "ui/manager/GraphicsKeyboardButton.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"


#include <gtest/gtest.h>

namespace {

using Panel = GraphicsControlPanel;

bool IsPlaceholder(QGraphicsWidget* item)
{
    return dynamic_cast<Panel::GraphicsPlaceHolder*>(item) != nullptr;
}

TEST(GraphicsControlPanelTest, ButtonsEnterAndLeaveTheirSlots)
{
    Panel panel(nullptr);
    EXPECT_EQ(panel.ButtonsState(), 0);
    ASSERT_EQ(panel.ItemCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(IsPlaceholder(panel.ItemAt(i))) << i;

    QPointer<GraphicsButtonPrimitive> left = panel.Button(1);
    panel.SetButtonShown(1, true);
    panel.SetButtonShown(1, true);
    EXPECT_EQ(panel.ItemAt(0), left.data());
    EXPECT_EQ(panel.ButtonsState(), 1);
    panel.SetButtonShown(1, false);
    ASSERT_FALSE(left.isNull()) << "the panel keeps its hidden button";
    EXPECT_FALSE(left->isVisible());
    EXPECT_TRUE(IsPlaceholder(panel.ItemAt(0)));
    EXPECT_EQ(panel.ButtonsState(), 0);

    panel.SetButtonShown(0, true);
    EXPECT_EQ(panel.ButtonsState(), 4);
    panel.SetButtonShown(1, true);
    EXPECT_EQ(panel.ButtonsState(), 5);
    EXPECT_EQ(panel.Button(7), left.data());
    EXPECT_EQ(int(Panel::TextAlignment(2)), 0x1084);
    EXPECT_EQ(int(Panel::TextAlignment(1)), 0x1081);
    EXPECT_EQ(int(Panel::TextAlignment(0)), 0x1082);

    panel.resize(300, 40);
    panel.setProperty("height", 56);
    EXPECT_EQ(panel.size(), QSizeF(300, 56));
}

// A frame with a second category besides its context category.
class TwoCategoryFrame : public TestSupport::TestFrame
{
public:
    TwoCategoryFrame() : TestFrame({"two_categories"}, "TwoCategoryFrame") {}
    std::list<std::string> GetCategories() override
    {
        auto categories = TestFrame::GetCategories();
        categories.push_back("extra_category");
        return categories;
    }
    System::UIString GetConfirmButtonText() override { return confirm; }
    System::UIString confirm;
};

class FrameContextPanelTest : public ::testing::Test
{
protected:
    System::SimpleButton* AddButton(std::set<std::string> groups, const char* alt)
    {
        System::SimpleButton::Params params;
        params.groups = std::move(groups);
        params.caption = System::UIString(QStringLiteral("Caption"));
        params.altCaption = System::UIString(QLatin1String(alt));
        auto* button = new System::SimpleButton(nullptr, nullptr, params);
        holders_.push_back(System::MakeComponentHolder(button));
        return button;
    }
    void Target()
    {
        auto record = boost::make_shared<System::SwitchFrameContext>();
        record->to = System::ResolveById<System::IScreenFrame>(frame_->GetId());
        panel_.OnStartedSwitchFrame(record);
    }
    QString Left() const { return panel_.LeftLabel()->text().toString(); }
    QString Right() const { return panel_.RightLabel()->text().toString(); }

    TestSupport::FakeScreenManager* manager_ = new TestSupport::FakeScreenManager;
    TwoCategoryFrame* frame_ = new TwoCategoryFrame;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_{System::MakeComponentHolder(manager_),
                                                                     System::MakeComponentHolder(frame_)};
    FrameContextPanel panel_{nullptr};   // switches are announced by the test
};

TEST_F(FrameContextPanelTest, AFrameWithNeitherButtonGetsNoBar)
{
    frame_->settings.menuButton = 2;
    frame_->settings.confirmButton = 2;
    AddButton({frame_->GetContextCategory()}, "Call");
    EXPECT_FALSE(panel_.ShouldShow(System::ResolveById<System::IScreenFrame>(frame_->GetId())));
    EXPECT_FALSE(panel_.ShouldShow(System::IScreenFramePtr()));
}

TEST_F(FrameContextPanelTest, TheOnlyContextButtonIsShownAndRunDirectly)
{
    System::SimpleButton* call = AddButton({frame_->GetContextCategory(), "extra_category"}, "Call");
    Target();
    EXPECT_EQ(panel_.ButtonsState(), 5);
    EXPECT_EQ(Right(), QStringLiteral("Call")) << "one button, although it is under two categories";
    int clicks = 0, menus = 0;
    QObject::connect(call, &System::SimpleButton::SignalOnClick, [&] { ++clicks; });
    QObject::connect(&panel_, &FrameContextPanel::SignalContextMenu, [&] { ++menus; });
    panel_.OnContextMenuClicked();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(menus, 0);
    panel_.OnKeyMenu(true);
    EXPECT_EQ(menus, 1);

    AddButton({"extra_category"}, "Mail");
    Target();
    EXPECT_EQ(Right(), QStringLiteral("Menu"));
    panel_.OnContextMenuClicked();
    EXPECT_EQ(menus, 2);
}

TEST_F(FrameContextPanelTest, BackTextFollowsTheFrameAndTheHistory)
{
    Target();
    EXPECT_EQ(panel_.ButtonsState(), 1) << "no context items: the left button only";
    EXPECT_TRUE(Left().isEmpty()) << "nothing to go back to";
    EXPECT_FALSE(panel_.Button(1)->isEnabled());
    std::vector<bool> back;
    QObject::connect(&panel_, &FrameContextPanel::SignalBack, [&](bool keyboard) { back.push_back(keyboard); });
    panel_.OnKeyBack();
    EXPECT_EQ(back, std::vector<bool>{true}) << "the Back key still goes back";

    panel_.SetBackAvailable(true);
    Target();
    EXPECT_EQ(Left(), QStringLiteral("Back"));
    EXPECT_TRUE(panel_.Button(1)->isEnabled());
    panel_.Button(1)->Click();
    EXPECT_EQ(back, (std::vector<bool>{true, false}));

    frame_->confirm = System::UIString(QStringLiteral("Done"));
    panel_.SetBackAvailable(false);
    Target();
    EXPECT_EQ(Left(), QStringLiteral("Done"));
}

TEST_F(FrameContextPanelTest, AnOpenContextMenuLeavesOnlyTheLeftButton)
{
    AddButton({frame_->GetContextCategory()}, "Call");
    frame_->settings.menuButton = 0;
    Target();
    EXPECT_EQ(panel_.ButtonsState(), 5);
    EXPECT_FALSE(panel_.Button(0)->isEnabled()) << "menu button 0: present but disabled";
    panel_.OnContextMenu(true);
    EXPECT_EQ(panel_.ButtonsState(), 1);
    panel_.OnContextMenu(false);
    EXPECT_EQ(panel_.ButtonsState(), 5);
}

TEST_F(FrameContextPanelTest, TheBarFillsTheBottomOfTheSceneOrWaitsBelowIt)
{
    QGraphicsScene scene(0, 0, 480, 854);
    scene.addItem(&panel_);
    EXPECT_EQ(panel_.TargetGeometry(2), QRectF(0, 814, 480, 40));
    EXPECT_EQ(panel_.TargetGeometry(1), QRectF(0, 855, 480, 40));
    scene.removeItem(&panel_);
}

TEST(GraphicsKeyboardButtonTest, OnlyTheNewestLivingButtonTakesItsCheckState)
{
    GraphicsKeyboardButton a;
    auto* b = new GraphicsKeyboardButton;
    EXPECT_EQ(b->objectName(), QStringLiteral("KeyboardButton"));
    a.setChecked(true);
    EXPECT_FALSE(a.IsChecked());
    b->setChecked(true);
    EXPECT_TRUE(b->IsChecked());
    delete b;
    a.setChecked(true);
    EXPECT_TRUE(a.IsChecked());
    EXPECT_TRUE(a.IsCheckable()) << "a click toggles it";
}

TEST(FrameContextPanelChoice, ThisPhoneOffersNoChoiceToHideTheBar)
{
    EXPECT_FALSE(FrameContextPanel::NoContextPanel());
    EXPECT_FALSE(FrameContextPanel::SetNoContextPanel(true));
    EXPECT_FALSE(FrameContextPanel::NoContextPanel());
}

} // namespace
