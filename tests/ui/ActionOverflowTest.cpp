#include "system/ComponentRegistry.h"
#include "system/Resolve.h"
#include "ui/ActionOverflowButtons.h"
#include "ui/ActionOverflowStdButtonsRegistrator.h"
#include "ui/ScreenFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using System::SimpleButton;

class ActionOverflow : public ::testing::Test
{
protected:
    SimpleButton* AddButton(const std::string& name, const std::string& key, std::set<std::string> groups)
    {
        System::SimpleButtonDescription description;
        description.componentName = name;
        description.sortKey = key;
        description.groups = std::move(groups);
        auto* button = new SimpleButton(nullptr, nullptr, description);
        holders_.push_back(System::MakeComponentHolder(button));
        return button;
    }
    std::vector<std::string> Keys()
    {
        std::vector<std::string> keys;
        for (const auto& button : Core::CollectActionOverflowButtons(frame_.get()))
            keys.push_back(button->SortKey());
        return keys;
    }

    std::unique_ptr<System::ScreenFrame> frame_ = std::make_unique<System::ScreenFrame>("test_frame", "Test");
    std::string own_ = frame_->GetActionOverflowCategories().back();
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
};

TEST_F(ActionOverflow, NoButtonsGiveAnEmptyList)
{
    AddButton("elsewhere", "a", {"ActionOverflow:OtherFrame"});
    EXPECT_TRUE(Core::CollectActionOverflowButtons(frame_.get()).isEmpty());
    EXPECT_TRUE(Core::CollectActionOverflowButtons(nullptr).isEmpty());
}

TEST_F(ActionOverflow, OrderUniquenessAndVisibility)
{
    holders_.push_back(System::MakeComponentHolder(new Core::ActionOverflowStdButtonsRegistrator));
    ASSERT_EQ(ResolveList<System::QZComponentBase>("start_up").size(), 1u);   // creates "Exit"

    AddButton("b", "b", {"action_overflow_menu", own_});
    AddButton("ab", "ab", {own_});
    AddButton("a", "a", {"action_overflow_menu"});
    SimpleButton* hidden = AddButton("hidden", "c", {own_});
    hidden->SetShown(false);

    EXPECT_EQ(Keys(), (std::vector<std::string>{"a", "ab", "b", "zzzzz"}));
    hidden->SetShown(true);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"a", "ab", "b", "c", "zzzzz"}));

    const auto common = Core::CollectActionOverflowButtons(nullptr);
    ASSERT_EQ(common.size(), 3);
    EXPECT_EQ(common.last()->GetCaption().toString(), QString("Exit"));
}

} // namespace
