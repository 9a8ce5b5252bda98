// Selections across frames and blocked button names.
#include "system/registry/Resolve.h"
#include "tests/support/ui/UiFakes.h"
#include "ui/framework/ISelector.h"
#include "ui/framework/SimpleButton.h"
#include "ui/manager/MainSceneViewManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class PointPicker : public System::ISelector
{
public:
    std::string GetComponentName() override { return "route_point_picker"; }
    bool OnBack(const boost::shared_ptr<System::IScreenFrame>&) override { return usesBack; }
    System::UIString GetCaption() override { return System::UIString(QStringLiteral("Choose a point")); }
    bool usesBack = false;
};

class SelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host_.resize(480, 800);
        ASSERT_TRUE(Resolve<System::IScreenManager>());
        manager_->setDefaultAnimationPeriod(0);
    }
    void TearDown() override
    {
        holders_.clear();
        manager_ = nullptr;
        QCoreApplication::processEvents();
    }
    TestSupport::TestFrame* AddFrame(std::vector<std::string> names)
    {
        auto* frame = new TestSupport::TestFrame(std::move(names));
        holders_.push_back(System::MakeComponentHolder(frame));
        return frame;
    }
    System::IScreenFramePtr Ptr(TestSupport::TestFrame* frame)
    {
        return System::ResolveById<System::IScreenFrame>(frame->GetId());
    }
    void Show(TestSupport::TestFrame* frame)
    {
        manager_->ShowScreenFrame(Ptr(frame), System::IFrameContextPtr(), 1, QVariant());
        QElapsedTimer timer;
        timer.start();
        do
            QCoreApplication::processEvents();
        while (manager_->IsInputBlocked() && timer.elapsed() < 1000);
    }
    int Current() { return manager_->GetCurrentFrame()->GetId(); }
    System::SimpleButton* AddButton(std::set<std::string> groups)
    {
        System::SimpleButton::Params params;
        params.groups = std::move(groups);
        auto* button = new System::SimpleButton(nullptr, nullptr, params);
        holders_.push_back(System::MakeComponentHolder(button));
        return button;
    }

    QWidget host_;
    MainSceneViewManager* manager_ = new MainSceneViewManager(&host_);
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_{System::MakeComponentHolder(manager_)};
    boost::shared_ptr<PointPicker> picker_ = boost::make_shared<PointPicker>();
};

TEST_F(SelectionTest, ASelectionTravelsOnlyToFramesOfItsNameAndEndsWhereItBegan)
{
    auto* a = AddFrame({"route_frame"});
    auto* b = AddFrame({"map_frame", "route_point_picker"});
    auto* c = AddFrame({"list_frame", "route_point_picker"});
    auto* f = AddFrame({"settings_frame"});
    Show(a);
    manager_->SetSelector(picker_);
    EXPECT_EQ(manager_->GetSelector(), picker_);
    EXPECT_FALSE(manager_->GetPropagatedSelector()) << "not in the frame that started it";
    EXPECT_FALSE(manager_->CanShowFrame(Ptr(f)));

    Show(b);
    ASSERT_EQ(Current(), b->GetId());
    EXPECT_EQ(manager_->GetPropagatedSelector(), picker_);
    Show(f);
    EXPECT_EQ(Current(), b->GetId()) << "a frame outside the selection is not shown";
    EXPECT_FALSE(manager_->CanShowFrame(Ptr(f)));
    manager_->SetSelector(boost::shared_ptr<System::ISelector>());
    EXPECT_EQ(manager_->GetPropagatedSelector(), picker_) << "only the starting frame ends it";

    Show(c);
    manager_->LeaveSelection();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(Current(), a->GetId());
    EXPECT_TRUE(manager_->History().empty());
    EXPECT_EQ(manager_->GetSelector(), picker_) << "the starting frame keeps its selection";
    manager_->SetSelector(boost::shared_ptr<System::ISelector>());
    EXPECT_FALSE(manager_->GetSelector());
    EXPECT_TRUE(manager_->CanShowFrame(Ptr(f)));
}

TEST_F(SelectionTest, ButtonsFollowTheSelectionOrTheBlockedNames)
{
    auto* a = AddFrame({"route_frame"});
    auto* b = AddFrame({"map_frame", "route_point_picker"});
    System::SimpleButton* picking = AddButton({"context_menu", "route_point_picker"});
    System::SimpleButton* other = AddButton({"context_menu", "x"});
    EXPECT_FALSE(manager_->IsButtonAllowed(nullptr));

    manager_->SetButtonNameBlocked("x", false);   // an unblock without a block
    manager_->SetButtonNameBlocked("x", true);
    EXPECT_FALSE(manager_->IsButtonAllowed(other)) << "the block counts from 0 again";
    manager_->SetButtonNameBlocked("x", true);
    manager_->SetButtonNameBlocked("x", false);
    EXPECT_FALSE(manager_->IsButtonAllowed(other)) << "blocks nest";
    EXPECT_TRUE(manager_->IsButtonAllowed(picking));

    Show(a);
    manager_->SetSelector(picker_);
    Show(b);
    EXPECT_TRUE(manager_->IsButtonAllowed(picking));
    EXPECT_FALSE(manager_->IsButtonAllowed(other));
    manager_->SetButtonNameBlocked("x", false);
    EXPECT_FALSE(manager_->IsButtonAllowed(other)) << "during an excursion only the selection counts";

    picker_->usesBack = true;
    manager_->OnBack(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(Current(), b->GetId()) << "the selector took the back request";
}

} // namespace
