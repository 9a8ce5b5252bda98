#include "tests/directory/DirectoryFixture.h"

#include "directory/navigation/RubricsObjectsGroup.h"
#include "directory/objects/Organization.h"
#include "system/objects/UntypedObjectsGroup.h"

namespace {

using TestSupport::DirectoryTest;

class Grouping : public DirectoryTest
{
protected:
    static int Rub3Type() { return System::GetActiveObjectClassId("inf:rub3"); }
    static int ExtraType() { return System::GetActiveObjectClassId("inf:rub3_extra_attr"); }

    // A filial of organization 1 with a position, and that position.
    std::pair<int, System::MapPoint> LocatedFilialOfOrg1()
    {
        const QMap<int, System::MapPoint> points = Core::QueryCache::GetMapPointsOfFils({1, 2, 3});
        return points.isEmpty() ? std::make_pair(0, System::MapPoint()) : std::make_pair(points.firstKey(), points.first());
    }
};

using TestSupport::IdsOf;

TEST_F(Grouping, ResultsFallIntoOrganizationRubricAndUntypedGroups)
{
    System::IActiveObjectFactory::ObjectList none;
    EXPECT_TRUE(manager_->GroupObjects(none, true).isEmpty());

    const auto filial = manager_->CreateObject(FilType(), 5);
    const auto org = manager_->CreateObject(OrgType(), 1);
    const auto again = manager_->CreateObject(FilType(), 5);  // another object of the same filial
    const auto rubric = System::CreateActiveObject(Rub3Type(), 7);
    const auto street = System::IActiveObjectPtr(new TestSupport::TestObject(System::GetActiveObjectClassId("inf:street"), 3));

    System::IActiveObjectFactory::ObjectList filials{filial};
    const auto single = manager_->GroupObjects(filials, false);
    ASSERT_EQ(single.size(), 1);
    EXPECT_EQ(single[0]->GetType(), Directory::OrganizationObjectsGroup::ObjectType());

    System::IActiveObjectFactory::ObjectList results{street, filial, rubric, org, again};
    const auto groups = manager_->GroupObjects(results, true);
    EXPECT_EQ(results, (System::IActiveObjectFactory::ObjectList{street, filial, rubric, org}));
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0]->GetType(), Directory::OrganizationObjectsGroup::ObjectType());
    EXPECT_EQ(groups[1]->GetType(), Directory::RubricsObjectsGroup::ObjectType());
    EXPECT_EQ(groups[2]->GetType(), System::UntypedObjectsGroup::object_type_);
    const auto members = [](const System::IActiveObjectPtr& group) {
        return IdsOf(dynamic_cast<System::IActiveObjectGroup&>(*group).GetObjects());
    };
    EXPECT_EQ(members(groups[0]), (QList<int>{5, 1}));
    EXPECT_EQ(members(groups[1]), QList<int>{7});
    EXPECT_EQ(members(groups[2]), QList<int>{3});

    System::IActiveObjectFactory::ObjectList kept{filial, again};
    EXPECT_EQ(members(manager_->GroupObjects(kept, false)[0]), (QList<int>{5, 5}));
    EXPECT_EQ(kept.size(), 2);
}

TEST_F(Grouping, RubricsNeedAFilialStrictlyInsideTheCircle)
{
    const auto located = LocatedFilialOfOrg1();
    ASSERT_NE(located.first, 0);
    QList<int> rubrics{9, 7, 5};
    EXPECT_TRUE(manager_->FilterByDistance(Rub3Type(), rubrics, located.second, 1));
    EXPECT_EQ(rubrics, (QList<int>{5, 7}));  // 9 lists no organization

    // A point whose nearest filial of the rubric lies exactly on the circle.
    System::MapPoint edge = located.second;
    edge.x += 3;
    edge.y += 4;
    std::int64_t nearest = System::g_big_sqr_distance;
    for (const auto& at : Core::QueryCache::GetMapPointsOfFils({1, 2, 3}))
        nearest = std::min(nearest, Directory::SquaredDistance(at, edge));
    ASSERT_EQ(nearest, 25);
    QList<int> onEdge{5};
    EXPECT_TRUE(manager_->FilterByDistance(Rub3Type(), onEdge, edge, 5));
    EXPECT_TRUE(onEdge.isEmpty());
    QList<int> inside{5};
    EXPECT_TRUE(manager_->FilterByDistance(Rub3Type(), inside, edge, 6));
    EXPECT_EQ(inside, QList<int>{5});
}

TEST_F(Grouping, ExtraAttributesFollowTheirRubric)
{
    const System::MapPoint at = LocatedFilialOfOrg1().second;
    QList<int> attributes{3, 2, 1};
    EXPECT_TRUE(manager_->FilterByDistance(ExtraType(), attributes, at, 1));
    EXPECT_EQ(attributes, QList<int>{1});
    // Nothing dropped: false and the list as it was.
    EXPECT_FALSE(manager_->FilterByDistance(ExtraType(), attributes, at, 1));
    EXPECT_EQ(attributes, QList<int>{1});

    city_->SetFile(nullptr);
    QList<int> untouched{2, 1};
    EXPECT_FALSE(manager_->FilterByDistance(ExtraType(), untouched, at, 1));
    EXPECT_FALSE(manager_->FilterByDistance(Rub3Type(), untouched, at, 1));
    EXPECT_EQ(untouched, (QList<int>{2, 1}));
}

TEST_F(Grouping, OrganizationFilialObjectsThroughTheFactory)
{
    const auto org = boost::dynamic_pointer_cast<Directory::Organization>(manager_->CreateObject(OrgType(), 1));
    EXPECT_EQ(IdsOf(manager_->MakeOrganizationFilialObjects(org.get())), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(manager_->MakeOrganizationFilialObjects(nullptr).isEmpty());
}

} // namespace
