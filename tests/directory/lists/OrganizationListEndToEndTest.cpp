// The organization list screen with its real widget and loader on the global thread pool.

#include "tests/directory/FakeScreens.h"
#include "tests/directory/lists/ListsFixture.h"
#include "tests/support/WaitForEvents.h"

#include "directory/lists/OrganizationListFrame.h"
#include "directory/lists/OrganizationListWidget.h"

#include <gtest/gtest.h>

namespace {

// The screen with its real widget: the loader's report reaches the screen and the list fills.
class OrganizationListEndToEnd : public TestSupport::ListsTest
{
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        screensHolder_ = System::MakeComponentHolder(new TestSupport::DirectoryScreenManager);
        frame_ = new Directory::OrganizationListFrame;
        frameHolder_ = System::MakeComponentHolder(frame_);
    }
    void TearDown() override
    {
        frameHolder_.reset();
        screensHolder_.reset();
        ListsTest::TearDown();
    }

    Directory::OrganizationListFrame* frame_ = nullptr;
    boost::shared_ptr<System::ComponentHolder> screensHolder_, frameHolder_;
};

TEST_F(OrganizationListEndToEnd, AMetarubricListFillsAndReportsItsFilials)
{
    Directory::IOrganizationListFrame::ContentData content;
    content.objects = {{Directory::Metarubric::ObjectType(), 4}};
    const System::IFrameContextPtr context = System::MakeFrameContext();
    frame_->ShowContent(content, context);
    auto record = boost::make_shared<System::SwitchFrameContext>();
    record->context = context;
    frame_->Enter(record);
    frame_->SetState(System::IScreenFrame::Showing, record);
    frame_->SetState(System::IScreenFrame::Shown, record);

    auto* widget = dynamic_cast<Directory::OrganizationListWidget*>(frame_->GetWidget());
    ASSERT_NE(widget, nullptr);
    const auto data = boost::dynamic_pointer_cast<Directory::OrganizationListFrame::InternalData>(context->internalData);
    ASSERT_TRUE(TestSupport::WaitForEvents([&] { return !widget->List()->InBulkInsertion(); }));
    EXPECT_EQ(widget->List()->Objects().size(), 3);
    EXPECT_EQ(widget->List()->ItemCount(), 3);
    EXPECT_EQ(data->content.filteredFilialIds.size(), FilialsOf(4).size() + 4);
    EXPECT_EQ(widget->MenuButtons() & 2, 2);
    EXPECT_EQ(frame_->GetFilialPosition(4), 2);
    EXPECT_EQ(frame_->GetFilialPosition(2), 3);
    EXPECT_TRUE(frame_->IsAdvertiser(widget->List()->Objects()[1]));
}

} // namespace
