#include "system/objects/ActiveObject.h"
#include "system/registry/ComponentRegistry.h"
#include "system/clicks/ListActiveObjectClickProcessorBase.h"
#include "system/clicks/ListClickProcessor.h"
#include "system/registry/QZComponentBase.h"
#include "system/clicks/ScreenStateHooks.h"
#include "system/strings/UIString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using System::ActiveObjectId;
using System::IActiveObjectPtr;

class FakeObject : public System::ActiveObject<System::IActiveObject>
{
public:
    FakeObject(System::ActiveObjectType type, std::int32_t id, ActiveObjectId target)
        : type_(type), id_(id), target_(target) {}
    System::ActiveObjectType GetType() const override { return type_; }
    std::int32_t GetId() const override { return id_; }
    System::UIString GetTypeCaption() const override { return System::UIString(); }
    System::ActiveObjectType GetTargetType() const override { return target_.type; }
    std::int32_t GetTargetId() const override { return target_.id; }
    void Open() override { ++opened; }

    int opened = 0;

private:
    System::ActiveObjectType type_;
    std::int32_t id_;
    ActiveObjectId target_;
};

boost::shared_ptr<FakeObject> MakeObject(int type, int id, ActiveObjectId target = {})
{
    return boost::make_shared<FakeObject>(type, id, target.type == System::IActiveObject::UnknownType
                                                         ? ActiveObjectId(type, id) : target);
}

struct Click
{
    std::string processor;
    int type;
    int position;    // -1: unset
    int max_items;   // -1: unset
    bool operator==(const Click& o) const
    {
        return processor == o.processor && type == o.type && position == o.position && max_items == o.max_items;
    }
};
std::vector<Click> g_clicks;

class FakeProcessor : public System::QZComponentBase, public System::ListActiveObjectClickProcessorBase
{
    Q_OBJECT
public:
    FakeProcessor(const std::string& name, std::vector<int> types) : QZComponentBase(name), types_(std::move(types)) {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<System::IListAOClickProcessor>(this);
        for (int type : types_)
            Remember(type);
    }
    void ProcessClick(const IActiveObjectPtr& object, const System::ListClickInfo* info) override
    {
        g_clicks.push_back({GetName(), object->GetType(), info->position.value_or(-1), info->max_item_count.value_or(-1)});
    }

private:
    std::vector<int> types_;
};

int g_frame_state = -1;
int FrameState() { return g_frame_state; }

class ListClickProcessorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_clicks.clear();
        g_frame_state = -1;
        System::ScreenStateHooks hooks;
        hooks.current_frame_state = &FrameState;
        System::SetScreenStateHooks(hooks);
        first_ = System::MakeComponentHolder(new FakeProcessor("first", {5001, 5002}));
        second_ = System::MakeComponentHolder(new FakeProcessor("second", {5002, 5003}));
    }
    void TearDown() override { System::SetScreenStateHooks({}); }

    boost::shared_ptr<System::ComponentHolder> first_;
    boost::shared_ptr<System::ComponentHolder> second_;
};

TEST_F(ListClickProcessorTest, LastPositionOfAnObjectIsReported)
{
    const auto processor = System::ListClickProcessor::Create();
    const auto object = MakeObject(5001, 7, ActiveObjectId(6000, 70));
    processor->OnObjectAdded(object, 3);
    processor->OnObjectAdded(object, 8);
    processor->OnObjectAdded(MakeObject(5001, 9), 1);
    EXPECT_EQ(processor->Count(), 2);
    EXPECT_EQ(processor->IndexOf(ActiveObjectId(5001, 7)), 8);
    EXPECT_EQ(processor->IndexOfObject(object), 8);
    EXPECT_EQ(processor->IndexOfKey(ActiveObjectId(6000, 70)), 8);
    EXPECT_EQ(processor->IndexOfKey(ActiveObjectId(5001, 7)), -1);
    EXPECT_EQ(processor->IndexOfObject(IActiveObjectPtr()), -1);
    EXPECT_EQ(processor->IndexOf(ActiveObjectId(5001, 8)), -1);

    processor->SetMaxItemCount(25);
    processor->OnObjectClicked(object);
    processor->OnObjectClicked(MakeObject(5001, 11));   // never added: no position
    EXPECT_EQ(g_clicks, (std::vector<Click>{{"first", 5001, 8, 25}, {"first", 5001, -1, 25}}));
}

TEST_F(ListClickProcessorTest, ResetKeepsTheLimitClearDropsIt)
{
    const auto processor = System::ListClickProcessor::Create();
    EXPECT_EQ(processor->MaxItemCount(), 0);
    processor->SetMaxItemCount(10);
    processor->OnObjectAdded(MakeObject(5001, 1), 0);
    processor->Reset();
    EXPECT_EQ(processor->Count(), 0);
    EXPECT_EQ(processor->MaxItemCount(), 10);
    processor->OnObjectAdded(MakeObject(5001, 1), 0);
    processor->Clear();
    EXPECT_EQ(processor->Count(), 0);
    EXPECT_EQ(processor->IndexOfKey(ActiveObjectId(5001, 1)), -1);
    EXPECT_EQ(processor->MaxItemCount(), 0);
    processor->OnObjectClicked(MakeObject(5001, 1));
    EXPECT_EQ(g_clicks, (std::vector<Click>{{"first", 5001, -1, -1}}));
}

TEST_F(ListClickProcessorTest, FirstSupportingComponentHandlesElseTheObjectOpens)
{
    const struct { int type; const char* handler; } cases[] = {
        {5001, "first"}, {5002, "first"}, {5003, "second"}, {5004, nullptr},
    };
    for (const auto& c : cases) {
        g_clicks.clear();
        const auto object = MakeObject(c.type, 1);
        const System::ListClickInfo info;
        System::ProcessListClick(object, &info);
        if (c.handler) {
            ASSERT_EQ(g_clicks.size(), 1u) << c.type;
            EXPECT_EQ(g_clicks[0].processor, c.handler);
            EXPECT_EQ(object->opened, 0);
        } else {
            EXPECT_TRUE(g_clicks.empty());
            EXPECT_EQ(object->opened, 1);
        }
    }
}

TEST_F(ListClickProcessorTest, ClickWhileTheFrameIsBuiltIsDropped)
{
    const auto processor = System::ListClickProcessor::Create();
    const auto object = MakeObject(5004, 1);
    g_frame_state = 0;
    processor->OnObjectClicked(object);
    EXPECT_EQ(object->opened, 0);
    g_frame_state = 3;
    processor->OnObjectClicked(object);
    EXPECT_EQ(object->opened, 1);
}

TEST_F(ListClickProcessorTest, ItemWidgetSignalsReachTheSlots)
{
    const auto processor = System::ListClickProcessor::Create();
    const auto object = MakeObject(5003, 4);
    ASSERT_TRUE(QMetaObject::invokeMethod(processor.get(), "OnObjectAdded",
                                          Q_ARG(System::IActiveObjectPtr, object), Q_ARG(int, 2)));
    ASSERT_TRUE(QMetaObject::invokeMethod(processor.get(), "OnObjectClicked", Q_ARG(System::IActiveObjectPtr, object)));
    EXPECT_EQ(g_clicks, (std::vector<Click>{{"second", 5003, 2, -1}}));
    EXPECT_STREQ(processor->metaObject()->className(), "System::ListClickProcessor");
}

} // namespace

#include "ListClickProcessorTest.moc"
