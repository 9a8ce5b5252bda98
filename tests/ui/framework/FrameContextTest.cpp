// Frame contexts: typed records, the global data a switch carries on, parameters and class ids.
#include "ui/framework/ClassId.h"
#include "ui/framework/FrameContext.h"

#include <QObject>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

struct GlobalA : System::IFrameGlobalData
{
    explicit GlobalA(int v) : value(v) {}
    int value;
};
struct GlobalB : System::IFrameGlobalData
{
    explicit GlobalB(int v) : value(v) {}
    int value;
};
struct LocalA : System::IFrameLocalData
{
};
struct Internal : System::IFrameInternalData
{
    int value = 7;
};

TEST(FrameContext, ContainersKeepOneRecordPerTypeAndAnswerNullForOthers)
{
    System::IFrameContextContainer<System::IFrameGlobalData> container;
    EXPECT_FALSE(container.Get<GlobalA>());
    auto first = boost::make_shared<GlobalA>(1);
    auto second = boost::make_shared<GlobalA>(2);
    container.Set(first);
    container.Set(second);
    EXPECT_EQ(container.Get<GlobalA>(), second);
    EXPECT_FALSE(container.Get<GlobalB>());
}

TEST(FrameContext, CloneTakesTheCurrentGlobalDataWithItsOwnPutOver)
{
    auto current = System::MakeFrameContext();
    auto a = boost::make_shared<GlobalA>(1);
    current->globalData.Set(a);
    current->globalData.Set(boost::make_shared<GlobalB>(2));
    current->localData.Set(boost::make_shared<LocalA>());
    current->parameters["current"] = 1;

    auto own = System::MakeFrameContext();
    auto ownB = boost::make_shared<GlobalB>(3);
    own->globalData.Set(ownB);
    own->parameters["filial_id"] = 42;
    own->internalData = boost::make_shared<Internal>();

    const auto clone = own->CloneWithGlobalData(current);
    EXPECT_EQ(clone->globalData.Get<GlobalA>(), a);
    EXPECT_EQ(clone->globalData.Get<GlobalB>(), ownB);
    EXPECT_FALSE(clone->localData.Get<LocalA>());   // the current frame's local data stay behind
    EXPECT_EQ(clone->parameters.count("current"), 0u);
    EXPECT_EQ(clone->Parameter<int>("filial_id", 0), 42);
    EXPECT_EQ(clone->internalData, own->internalData);

    // The records are shared; the maps are not.
    a->value = 10;
    EXPECT_EQ(clone->globalData.Get<GlobalA>()->value, 10);
    current->globalData.Set(boost::make_shared<GlobalA>(11));
    EXPECT_EQ(clone->globalData.Get<GlobalA>(), a);

    const auto alone = own->CloneWithGlobalData(System::IFrameContextPtr());
    EXPECT_FALSE(alone->globalData.Get<GlobalA>());
    EXPECT_EQ(alone->globalData.Get<GlobalB>(), ownB);
}

TEST(FrameContext, ParametersReadWithADefaultAndRefuseAnotherType)
{
    auto context = System::MakeFrameContext();
    context->parameters["discount_index"] = 3u;
    EXPECT_EQ(context->Parameter<int>("missing", -1), -1);
    EXPECT_EQ(context->Parameter<unsigned>("discount_index", 0u), 3u);
    EXPECT_THROW(context->Parameter<int>("discount_index", 0), boost::bad_any_cast);
}

TEST(FrameContext, InternalDataIsCopiedIntoTheContext)
{
    Internal record;
    record.value = 9;
    const auto context = boost::make_shared<System::IFrameContext>(record);
    record.value = 1;
    auto* held = dynamic_cast<Internal*>(context->internalData.get());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->value, 9);
    EXPECT_TRUE(context->localData.IsEmpty());
}

TEST(ClassId, OneObjectPerTypeWithTheWholeAddressInItsText)
{
    const auto& a = ClassIdOf<GlobalA>();
    EXPECT_EQ(&a, &ClassIdOf<GlobalA>());
    EXPECT_NE(a.text, ClassIdOf<GlobalB>().text);
    ASSERT_EQ(a.text.rfind("ClassId(", 0), 0u);
    const std::string digits = a.text.substr(8, a.text.size() - 9);
    EXPECT_EQ(std::stoull(digits), reinterpret_cast<std::uintptr_t>(&a));   // not cut to 32 bits
    EXPECT_EQ(a.text.back(), ')');
}

TEST(SwitchFrameContext, DeletesItsAnimationGroupWithIt)
{
    QPointer<QObject> group = new QObject;
    {
        auto record = boost::make_shared<System::SwitchFrameContext>();
        record->animationGroup = group.data();
        EXPECT_EQ(record->animation, 0);
        EXPECT_FALSE(record->backward);
    }
    EXPECT_TRUE(group.isNull());
}

} // namespace
