// The complex group screen: its list identity, paging, context data and statistics contexts.
#include "app/screens/ComplexGroupFrame.h"
#include "app/screens/ComplexGroupWidget.h"
#include "cartography/screen/IReferencePoint.h"
#include "statistics/KXBusinessStat.h"
#include "statistics/YellowClickGlobalData.h"
#include "system/objects/ActiveObject.h"
#include "system/objects/UntypedObjectsGroup.h"
#include "system/registry/Resolve.h"
#include "tests/app/screens/ScreenFakes.h"
#include "tests/support/WaitForEvents.h"
#include "ui/framework/ActiveObjectComplexGroupScreen.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

class GroupItem : public System::ActiveObject<System::IActiveObject>
{
public:
    GroupItem(int type, int id) : type_(type), id_(id) {}
    System::ActiveObjectType GetType() const override { return type_; }
    std::int32_t GetId() const override { return id_; }
    System::UIString GetTypeCaption() const override { return System::UIString(); }

private:
    int type_;
    int id_;
};

QList<System::IActiveObjectPtr> Objects(int count, int type = 1)
{
    QList<System::IActiveObjectPtr> objects;
    for (int i = 1; i <= count; ++i)
        objects << System::IActiveObjectPtr(new GroupItem(type, i));
    return objects;
}

TEST(ComplexGroupList, TheKeyFollowsTextObjectsAndTheirOrder)
{
    const auto objects = Objects(3);
    QList<System::IActiveObjectPtr> reversed(objects.rbegin(), objects.rend());
    const QString key = ComplexGroupWidget::ListKey(QStringLiteral("Cafes"), objects);
    EXPECT_EQ(key, ComplexGroupWidget::ListKey(QStringLiteral("Cafes"), Objects(3)));
    EXPECT_NE(key, ComplexGroupWidget::ListKey(QStringLiteral("Bars"), objects));
    EXPECT_NE(key, ComplexGroupWidget::ListKey(QStringLiteral("Cafes"), reversed));
    EXPECT_NE(key, ComplexGroupWidget::ListKey(QStringLiteral("Cafes"), Objects(3, 2)));
    // Texts that differ only outside ASCII are different groups.
    EXPECT_NE(ComplexGroupWidget::ListKey(QStringLiteral("Z\u00fcrich"), objects),
              ComplexGroupWidget::ListKey(QStringLiteral("Z\u00e4rich"), objects));
    EXPECT_EQ(ComplexGroupWidget::ListKey(QString(), {}), QStringLiteral("31d6cfe0d16ae931b73c59d7e0c089c0"));   // MD4 of nothing
}

class ComplexGroup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager_ = Add(new TestSupport::MenuScreenManager);
        frame_ = Add(new ComplexGroupFrame);
    }
    void TearDown() override
    {
        QThreadPool::globalInstance()->waitForDone();
        delete frame_->GetWidget();
        QCoreApplication::processEvents();
    }
    template <class T>
    T* Add(T* component)
    {
        holders_.push_back(System::MakeComponentHolder(component));
        return component;
    }
    ComplexGroupWidget* Widget() { return dynamic_cast<ComplexGroupWidget*>(frame_->GetWidget()); }
    // Opens a group as the user does: the group's open action, then the switch into the frame.
    System::IFrameContextPtr Open(const QList<System::IActiveObjectPtr>& objects, const QString& text)
    {
        System::UntypedObjectsGroup group;
        for (const auto& object : objects)
            group.Append(object);
        group.SetGroupCaption(text);
        group.Open();
        System::IFrameContextPtr context = manager_->context;
        Switch(context, false);
        return context;
    }
    void Switch(const System::IFrameContextPtr& context, bool backward,
                const System::IFrameContextPtr& previousContext = {})
    {
        auto record = boost::make_shared<System::SwitchFrameContext>();
        record->context = context;
        record->backward = backward;
        if (previousContext) {
            previous_ = new TestSupport::TestFrame({"list"});
            holders_.push_back(System::MakeComponentHolder(previous_));
            record->from = System::ResolveByName<System::IScreenFrame>("list");
            auto in = boost::make_shared<System::SwitchFrameContext>();
            in->context = previousContext;
            previous_->Enter(in);
        }
        frame_->Enter(record);
        frame_->SetState(System::IScreenFrame::Showing, record);
        frame_->SetState(System::IScreenFrame::Shown, record);
    }
    void Leave(bool backward)
    {
        auto record = boost::make_shared<System::SwitchFrameContext>();
        record->backward = backward;
        frame_->SetState(System::IScreenFrame::Hiding, record);
        frame_->SetState(System::IScreenFrame::Hidden, record);
    }
    int Loaded() { return Widget()->Loader()->LoadedCount(); }

    TestSupport::MenuScreenManager* manager_ = nullptr;
    ComplexGroupFrame* frame_ = nullptr;
    TestSupport::TestFrame* previous_ = nullptr;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
};

// The loader works on its own thread and reports through queued signals.
TEST_F(ComplexGroup, PagesOfTwentyWithAShortRemainderTakenAlong)
{
    const struct
    {
        int objects;
        int firstPage;
    } cases[] = {{25, 25}, {31, 20}, {0, 0}};
    for (const auto& c : cases) {
        Open(Objects(c.objects), QStringLiteral("Group %1").arg(c.objects));
        ASSERT_TRUE(TestSupport::WaitForEvents([&] {
            return Loaded() == c.firstPage && (!Widget()->InBulkInsertion() || Widget()->IsMoreItemsButtonEnabled());
        })) << c.objects;
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(Loaded(), c.firstPage) << c.objects;
        EXPECT_EQ(Widget()->TotalCount(), c.objects);
        if (c.firstPage < c.objects) {
            Widget()->ContinueLoading();
            ASSERT_TRUE(TestSupport::WaitForEvents([&] { return Loaded() == c.objects; }));
        }
    }
}

TEST_F(ComplexGroup, TheSameGroupAgainKeepsItsListAndAHiddenFrameAsksForNothing)
{
    const auto objects = Objects(31);
    const System::IFrameContextPtr context = Open(objects, QStringLiteral("Cafes"));
    ASSERT_TRUE(TestSupport::WaitForEvents([&] { return Loaded() == 20 && Widget()->IsMoreItemsButtonEnabled(); }));
    const QString key = Widget()->CurrentKey();
    Leave(false);
    Widget()->ContinueLoading();   // not shown: dropped
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(Loaded(), 20);
    Switch(context, true);   // back from an object's card
    EXPECT_EQ(Widget()->CurrentKey(), key);
    ASSERT_TRUE(TestSupport::WaitForEvents([&] { return Loaded() == 31; }));
}

TEST_F(ComplexGroup, CaptionClickValueAndReferencePointComeWithTheContext)
{
    const auto context = System::MakeFrameContext();
    auto data = boost::make_shared<System::ActiveObjectComplexGroup::InternalFrameData>(System::UntypedObjectsGroup());
    data->caption = System::UIString(QStringLiteral("Filials"));
    data->objects = Objects(2);
    context->internalData = data;
    Statistics::YellowClickGlobalData::Put(context->globalData, 7);
    const auto previous = System::MakeFrameContext();
    auto point = boost::make_shared<Cartography::IReferencePoint::Data>(System::IActiveObjectPtr(), 500, 1);
    previous->localData.Set(point);
    Switch(context, false, previous);
    EXPECT_EQ(frame_->GetCaption().toString(), QStringLiteral("Filials"));
    EXPECT_EQ(Widget()->YellowClickValue(), 7);
    EXPECT_EQ(context->localData.Get<Cartography::IReferencePoint::Data>(), point);

    // No group data: caption kept; no click record: 0.
    Switch(System::MakeFrameContext(), false);
    EXPECT_EQ(frame_->GetCaption().toString(), QStringLiteral("Filials"));
    EXPECT_EQ(Widget()->YellowClickValue(), 0);
}

TEST_F(ComplexGroup, GoingOnCopiesTheBusinessContextAndComingBackDropsIt)
{
    auto* collector = Add(new TestSupport::BusinessCollector);
    auto start = boost::make_shared<Statistics::KXBusinessStat::Context>(5, boost::none, boost::none, boost::none,
                                                                         boost::none, boost::none, 0, 0, "cafe");
    collector->stack.push_back(start);
    Open(Objects(2), QStringLiteral("Cafes"));
    Leave(false);   // on to a card
    ASSERT_EQ(collector->stack.size(), 2u);
    EXPECT_EQ(collector->stack.back()->whereCode, 5);
    EXPECT_TRUE(collector->stack.back()->hash.empty());
    EXPECT_EQ(start->hash, "cafe");
    Switch(frame_->GetContext() ? frame_->GetContext() : System::MakeFrameContext(), true);   // back from the card
    EXPECT_EQ(collector->stack.size(), 1u);
    Leave(true);   // back out of the list: nothing pushed
    EXPECT_EQ(collector->stack.size(), 1u);
}

} // namespace
