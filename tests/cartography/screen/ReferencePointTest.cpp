#include "cartography/screen/ReferencePointImpl.h"

#include "tests/support/ui/UiFakes.h"

#include "system/objects/ActiveObject.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace {

// A screen manager whose current switch holds `local` while `switched` is set.
class SwitchingScreenManager : public TestSupport::FakeScreenManager
{
public:
    System::IFrameContextContainer<System::IFrameLocalData>* GetLocalData() override
    {
        return switched ? &local : nullptr;
    }
    bool switched = true;
    System::IFrameContextContainer<System::IFrameLocalData> local;
};

class ReferencePlace : public System::ActiveObject<System::IActiveObject>
{
public:
    System::ActiveObjectType GetType() const override { return 0; }
    std::int32_t GetId() const override { return 1; }
    System::UIString GetTypeCaption() const override { return {}; }
};

struct ReferencePointTest : ::testing::Test
{
    SwitchingScreenManager* manager = new SwitchingScreenManager;
    boost::shared_ptr<System::ComponentHolder> managerHolder = System::MakeComponentHolder(manager);
    boost::shared_ptr<System::ComponentHolder> pointHolder =
        System::MakeComponentHolder(new Cartography::ReferencePointImpl);
    boost::shared_ptr<Cartography::IReferencePoint> point = Resolve<Cartography::IReferencePoint>();
    System::IActiveObjectPtr place = boost::make_shared<ReferencePlace>();
};

TEST_F(ReferencePointTest, LivesInTheCurrentSwitchOnly)
{
    ASSERT_TRUE(point);
    manager->switched = false;
    point->SetPointWithRadius(place, 500, 2);
    EXPECT_FALSE(point->GetData());
    manager->switched = true;
    EXPECT_FALSE(point->GetData()) << "the setter before the switch was ignored";

    managerHolder.reset();
    point->SetPoint(place);
    EXPECT_FALSE(point->GetData()) << "no screen manager";
}

TEST_F(ReferencePointTest, TheLastSetterWinsAndASharedRecordShowsLaterChanges)
{
    point->SetPoint(place);
    auto data = point->GetData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->object, place);
    EXPECT_EQ(data->radius, 0);
    EXPECT_EQ(data->kind, Cartography::IReferencePoint::Data::Undefined);

    Cartography::IReferencePoint::Data copied(place, 300, Cartography::IReferencePoint::Data::MapArea);
    point->SetData(copied);
    copied.radius = 1;
    EXPECT_EQ(point->GetData()->radius, 300) << "SetData stores a copy";
    EXPECT_EQ(point->GetData()->kind, Cartography::IReferencePoint::Data::MapArea);

    const auto shared = boost::make_shared<Cartography::IReferencePoint::Data>(
        nullptr, 0, Cartography::IReferencePoint::Data::CurrentPosition);
    point->SetSharedData(shared);
    shared->radius = 42;
    EXPECT_EQ(point->GetData(), shared);
    EXPECT_EQ(point->GetData()->radius, 42);
}

} // namespace
