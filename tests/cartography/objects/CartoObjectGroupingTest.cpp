// The factory's list operations: regrouping of result lists, objects in a map rectangle, sights
// within a radius.
#include "tests/cartography/objects/MapObjectsFixture.h"
#include "tests/system/objects/ActiveObjectTestSupport.h"

#include "cartography/objects/AddressObjectsGroup.h"
#include "cartography/objects/CartoMapObjects.h"
#include "system/objects/UntypedObjectsGroup.h"

namespace {

using System::IActiveObject;
using System::IActiveObjectPtr;

// A reference to another object, as a bookmark is.
class Reference : public TestSupport::TestObject
{
public:
    explicit Reference(IActiveObjectPtr target) : TestObject(1001, 77), target_(std::move(target)) {}
    IActiveObject* GetTarget() override { return target_.get(); }
    System::ActiveObjectType GetTargetType() const override { return target_->GetType(); }
    std::int32_t GetTargetId() const override { return target_->GetId(); }

private:
    IActiveObjectPtr target_;
};

class CartoObjectGrouping : public TestSupport::MapObjectsTest
{
protected:
    IActiveObjectPtr Building(std::int32_t row, std::int32_t mapObjectId)
    {
        return boost::make_shared<Cartography::CartoObjectAddress>(row, mapObjectId);
    }
    // The members of each group, as (type, id).
    static std::vector<std::vector<std::pair<int, int>>> Members(const QList<IActiveObjectPtr>& groups)
    {
        std::vector<std::vector<std::pair<int, int>>> out;
        for (const IActiveObjectPtr& group : groups) {
            out.emplace_back();
            for (const IActiveObjectPtr& object :
                 boost::dynamic_pointer_cast<System::IActiveObjectComplexGroup>(group)->GetObjects())
                out.back().emplace_back(object->GetTargetType(), object->GetTargetId());
        }
        return out;
    }
};

TEST_F(CartoObjectGrouping, RepeatedBuildingsAndObjectsAreDroppedFromTheCallersList)
{
    // The demo city's address element 1 and its building.
    const int addressMapObject = int(Table<VortData::tbl_address_elem>()->get_mapoid_only_query()->map_oid(1));
    const IActiveObjectPtr street = factory_->CreateObject(Kind("inf:street"), 2);
    const IActiveObjectPtr first = Building(5, 40);
    const IActiveObjectPtr same = Building(5, 40);
    const IActiveObjectPtr sameBuilding = Building(6, 40);
    const IActiveObjectPtr withoutMapObject = Building(IActiveObject::UnknownId, IActiveObject::AutoDetect);
    const IActiveObjectPtr readMapObject = Building(1, IActiveObject::AutoDetect);
    const IActiveObjectPtr streetAgain = factory_->CreateObject(Kind("inf:street"), 2);
    const IActiveObjectPtr bookmark = boost::make_shared<Reference>(factory_->CreateObject(Kind("inf:street"), 3));
    const IActiveObjectPtr bookmarked = factory_->CreateObject(Kind("inf:street"), 3);

    QList<IActiveObjectPtr> list{street, first, same, sameBuilding, withoutMapObject, readMapObject, streetAgain,
                                 bookmark, bookmarked};
    factory_->GroupObjects(list, true);
    ASSERT_GE(addressMapObject, 1);
    EXPECT_EQ(list, (QList<IActiveObjectPtr>{street, list.value(1), readMapObject, bookmark}));
    EXPECT_TRUE(list.value(1) == first || list.value(1) == sameBuilding);

    QList<IActiveObjectPtr> keeping{withoutMapObject, first, same};
    factory_->GroupObjects(keeping, true, false);
    EXPECT_EQ(keeping, (QList<IActiveObjectPtr>{withoutMapObject, first}));

    QList<IActiveObjectPtr> untouched{first, same};
    const auto groups = factory_->GroupObjects(untouched, false);
    EXPECT_EQ(untouched.size(), 2);
    EXPECT_EQ(Members(groups), (std::vector<std::vector<std::pair<int, int>>>{{{Kind("inf:address_elem"), 5},
                                                                               {Kind("inf:address_elem"), 5}}}));
}

TEST_F(CartoObjectGrouping, AddressKindsGoFirstAndEverythingElseAfter)
{
    const IActiveObjectPtr poi = factory_->CreateObject(Kind("inf:poi"), 1);
    const IActiveObjectPtr district = factory_->CreateObject(Kind("inf:district"), 1);
    const IActiveObjectPtr platform = factory_->CreateObject(Kind("inf:ctr_st_stop"), 1);
    QList<IActiveObjectPtr> mixed{poi, district, platform};
    const auto groups = factory_->GroupObjects(mixed, true);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0]->GetType(), Cartography::AddressObjectsGroup::object_type_);
    EXPECT_EQ(groups[1]->GetType(), System::UntypedObjectsGroup::object_type_);
    EXPECT_EQ(Members(groups), (std::vector<std::vector<std::pair<int, int>>>{
                                   {{Kind("inf:district"), 1}},
                                   {{Kind("inf:poi"), 1}, {Kind("inf:ctr_st_stop"), 1}}}));

    QList<IActiveObjectPtr> pois{poi};
    EXPECT_EQ(Members(factory_->GroupObjects(pois, true)),
              (std::vector<std::vector<std::pair<int, int>>>{{{Kind("inf:poi"), 1}}}));
    QList<IActiveObjectPtr> none;
    EXPECT_TRUE(factory_->GroupObjects(none, true).isEmpty());
}

TEST_F(CartoObjectGrouping, ObjectsInARectangleStopAtTheMaximumCount)
{
    for (int key = 1; key <= 5; ++key)
        layers_->objects.push_back(TestSupport::Carrier(L"UMLROSTP", key, key * 10, 0));
    layers_->objects.push_back(TestSupport::Carrier(L"UMLROSTP", 6, 1000, 0));
    const System::SpatialRect rect{0, -5, 100, 5};
    const int stop = Kind("inf:ctr_st_stop");
    const auto three = factory_->GetObjectsAt(rect, 3, stop);
    ASSERT_EQ(three.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dynamic_cast<Cartography::CartoObjectBase*>(three[i].get())->GetMapObjectId(), i + 1);
    EXPECT_EQ(factory_->GetObjectsAt(rect, 10, stop).size(), 5);
    EXPECT_TRUE(factory_->GetObjectsAt(rect, 0, stop).isEmpty());
    EXPECT_TRUE(factory_->GetObjectsAt(rect, 3, Kind("inf:street_alias")).isEmpty());
}

TEST_F(CartoObjectGrouping, SightsAreKeptStrictlyWithinTheRadius)
{
    // Sights 1 and 2 lie at 10 and 20 units from the point; sight 3 is not on the map.
    auto query = Table<VortData::tbl_sight>()->get_sight_query();
    for (int row = 1; row <= 2; ++row) {
        ASSERT_TRUE(query->set_row(std::uint32_t(row)));
        layers_->objects.push_back(TestSupport::Carrier(L"UMLRPOIS", int(query->map_oid()), 100 + 10 * row, 50));
    }
    System::MapPoint point;
    point.x = 100;
    point.y = 50;
    QList<std::int32_t> ids{2, 1, 3};
    EXPECT_TRUE(factory_->FilterByDistance(Kind("inf:sight"), ids, point, 20));
    EXPECT_EQ(ids, (QList<std::int32_t>{1}));

    QList<std::int32_t> streets{1, 2};
    EXPECT_FALSE(factory_->FilterByDistance(Kind("inf:street"), streets, point, 20));
    EXPECT_EQ(streets, (QList<std::int32_t>{1, 2}));

    // Far corners of the plane do not overflow the squares.
    System::MapPoint far;
    far.x = -2147483647;
    far.y = -2147483647;
    ids = {1, 2};
    EXPECT_TRUE(factory_->FilterByDistance(Kind("inf:sight"), ids, far, 2147483647));
    EXPECT_TRUE(ids.isEmpty());
}

} // namespace
