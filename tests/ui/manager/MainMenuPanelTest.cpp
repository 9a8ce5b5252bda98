// The title bar: which buttons a frame gets, its action buttons in order, and its slide.
#include "system/registry/Resolve.h"
#include "tests/support/ui/UiFakes.h"
#include "ui/framework/SimpleButton.h"
#include "ui/manager/MainMenuPanel.h"

#include <QGraphicsScene>
#include <QPropertyAnimation>

#include <gtest/gtest.h>

#include <memory>

namespace {

class MainMenuPanelTest : public ::testing::Test
{
protected:
    TestSupport::TestFrame* AddFrame(std::vector<std::string> names)
    {
        auto* frame = new TestSupport::TestFrame(std::move(names));
        holders_.push_back(System::MakeComponentHolder(frame));
        return frame;
    }
    System::SimpleButton* AddButton(const std::string& group, const std::string& key, int userValue)
    {
        System::SimpleButton::Params params;
        params.groups = {group};
        params.orderKey = key;
        params.userValue = userValue;
        auto* button = new System::SimpleButton(nullptr, nullptr, params);
        holders_.push_back(System::MakeComponentHolder(button));
        return button;
    }
    void Update(TestSupport::TestFrame* frame)
    {
        panel_.Update(System::ResolveById<System::IScreenFrame>(frame->GetId()));
    }
    std::vector<std::string> Keys(const std::vector<ActionButton*>& buttons) const
    {
        std::vector<std::string> keys;
        for (ActionButton* button : buttons)
            keys.push_back(button->SimpleButton()->GetOrderKey());
        return keys;
    }

    TestSupport::FakeScreenManager* manager_ = new TestSupport::FakeScreenManager;
    TestSupport::FakeInputDevices* devices_ = new TestSupport::FakeInputDevices;
    TestSupport::OpenCityFile* city_ = new TestSupport::OpenCityFile;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_{
        System::MakeComponentHolder(manager_), System::MakeComponentHolder(devices_), System::MakeComponentHolder(city_)};
    MainMenuPanel panel_{nullptr};
};

TEST_F(MainMenuPanelTest, TheMainMenuButtonNeedsATouchScreenAnOpenCityAndAnotherFrame)
{
    auto* menu = AddFrame({"main_menu_frame"});
    auto* other = AddFrame({"other"});
    struct Case
    {
        TestSupport::TestFrame* frame;
        bool touch, city;
        int contextMenu;
        bool shown;
    };
    const Case cases[] = {
        {other, true, true, 1, true},  {menu, true, true, 1, false}, {other, false, true, 1, false},
        {other, true, false, 1, false}, {other, true, true, 2, false},
    };
    for (const Case& c : cases) {
        devices_->touch = c.touch;
        city_->open = c.city;
        c.frame->settings.contextMenu = c.contextMenu;
        Update(c.frame);
        EXPECT_EQ(panel_.MainMenu()->isVisibleTo(&panel_), c.shown)
            << c.frame->GetId() << c.touch << c.city << c.contextMenu;
        EXPECT_FALSE(panel_.OpenSearch()->isVisibleTo(&panel_)) << "no search box component";
        EXPECT_FALSE(panel_.Overflow()->isVisibleTo(&panel_)) << "no overflow entries";
    }
}

TEST_F(MainMenuPanelTest, WithoutATouchScreenOnlyFramesWithASearchPanelGetTheSearchBox)
{
    auto* plain = AddFrame({"plain"});
    auto* searching = AddFrame({"searching", "frame_has_search_panel"});
    plain->settings.searchPanel = searching->settings.searchPanel = 2;
    devices_->touch = false;
    Update(plain);
    EXPECT_EQ(panel_.SearchBoxMode(), 4);
    Update(searching);
    EXPECT_EQ(panel_.SearchBoxMode(), 2);
    devices_->touch = true;
    Update(plain);
    EXPECT_EQ(panel_.SearchBoxMode(), 2);
}

TEST_F(MainMenuPanelTest, ActionButtonsComeOnceInKeyOrderOnTheirSide)
{
    auto* frame = AddFrame({"frame"});
    const std::string own = frame->GetActionButtonNames().back();
    AddButton(own, "B", 0);
    AddButton(own, "A", 0);
    AddButton(own, "D", 1);
    AddButton("action_buttons", "C", 1);
    System::SimpleButton* hidden = AddButton(own, "E", 0);
    hidden->SetAvailable(false);
    Update(frame);
    EXPECT_EQ(Keys(panel_.LeftActionButtons()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Keys(panel_.RightActionButtons()), (std::vector<std::string>{"D", "C"})) << "kept right to left";

    QGraphicsScene scene(0, 0, 480, 854);
    scene.addItem(&panel_);
    panel_.setGeometry(QRectF(0, 0, 480, 50));
    const auto& left = panel_.LeftActionButtons();
    const auto& right = panel_.RightActionButtons();
    // pictureless buttons take no room; the theme's pictures would give them theirs
    for (const auto* side : {&left, &right})
        for (auto* button : *side)
            button->setMinimumWidth(40);
    panel_.setGeometry(QRectF(0, 0, 480, 51));
    EXPECT_LT(left[0]->geometry().left(), left[1]->geometry().left());
    EXPECT_LT(right[1]->geometry().left(), right[0]->geometry().left()) << "C then D, towards the right edge";
    EXPECT_LE(left[1]->geometry().right(), panel_.Caption()->geometry().left());
    EXPECT_LE(panel_.Caption()->geometry().right(), right[1]->geometry().left());

    int clicks = 0;
    System::SimpleButton* a = AddButton("elsewhere", "X", 0);
    QObject::connect(a, &System::SimpleButton::SignalOnClick, [&] { ++clicks; });
    ActionButton button(nullptr, System::ResolveById<System::ISimpleButton>(a->GetId()));
    button.Click();
    EXPECT_EQ(clicks, 1);
    holders_.pop_back();   // the component goes; its title-bar button stays harmless
    button.Click();
    EXPECT_FALSE(button.SimpleButton());

    hidden->SetAvailable(true);
    Update(frame);
    EXPECT_EQ(Keys(panel_.LeftActionButtons()), (std::vector<std::string>{"A", "B", "E"}));
    scene.removeItem(&panel_);
}

TEST_F(MainMenuPanelTest, GoingBackSlidesTheBarOutToTheRight)
{
    QGraphicsScene scene(0, 0, 480, 854);
    scene.addItem(&panel_);
    panel_.resize(480, 50);
    std::unique_ptr<QAbstractAnimation> back(panel_.CreateSwitchAnimation(2, 1, 2));
    auto* slide = dynamic_cast<QPropertyAnimation*>(back.get());
    ASSERT_TRUE(slide);
    EXPECT_EQ(slide->startValue().toRectF(), QRectF(0, 0, 480, 50));
    EXPECT_EQ(slide->endValue().toRectF(), QRectF(480, 0, 480, 50));
    std::unique_ptr<QAbstractAnimation> in(panel_.CreateSwitchAnimation(3, 2, 0));
    slide = dynamic_cast<QPropertyAnimation*>(in.get());
    EXPECT_EQ(slide->startValue().toRectF(), QRectF(480, 0, 480, 50));
    EXPECT_EQ(slide->endValue().toRectF(), QRectF(0, 0, 480, 50));
    back.reset();
    in.reset();
    scene.removeItem(&panel_);
}

} // namespace
