// When an organization list counts as changed: its digest and the distance its reference point
// moved.

#include "directory/lists/OrganizationListContent.h"
#include "tests/directory/lists/ListsFixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

System::MapPoint At(int x, int y, int z = 0)
{
    System::MapPoint point;
    point.x = x;
    point.y = y;
    point.z = z;
    return point;
}

TEST(OrganizationListContent, ReferencePointMovesBeyond5000MapUnits)
{
    const System::MapPoint none;
    struct Case
    {
        System::MapPoint loaded, current;
        bool moved;
    } cases[] = {
        {none, At(0, 0), true},
        {At(0, 0), none, true},
        {At(10, 10), At(10, 10), false},
        {At(10, 10, 0), At(10, 10, 1), false},
        {At(0, 0), At(5000, 0), false},
        {At(0, 0), At(3000, 4000), false},
        {At(0, 0), At(5001, 0), true},
        {At(0, 0), At(0, -5001), true},
        // Far corners: the squares exceed 64-bit integers.
        {At(INT_MIN, INT_MIN), At(INT_MAX - 1, INT_MAX - 1), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Directory::ReferencePointMovedFar(c.loaded, c.current), c.moved)
            << c.current.x << "," << c.current.y;
}

TEST(OrganizationListContent, DigestChangesWithWhatTheListShows)
{
    Directory::IOrganizationListFrame::ContentData base;
    base.objects = {{5, 7}, {6, 8}};
    const QString digest = Directory::ContentHash(base);
    EXPECT_EQ(digest.size(), 32);
    EXPECT_EQ(digest, digest.toLower());
    EXPECT_EQ(Directory::ContentHash(base), digest);

    Directory::IOrganizationListFrame::ContentData same = base;
    same.caption = System::UIString(QStringLiteral("Other caption"));
    same.itemFlags = 128;
    same.sortOrder.defaultOrder = 0;
    EXPECT_EQ(Directory::ContentHash(same), digest);

    std::vector<std::function<void(Directory::IOrganizationListFrame::ContentData&)>> changes{
        [](auto& c) { c.objects.append(System::ASyncId(5, 9)); },
        [](auto& c) { std::swap(c.objects[0], c.objects[1]); },
        [](auto& c) { c.subtitle = System::UIString(QStringLiteral("3 organizations")); },
        [](auto& c) { c.sortOrder.type = 1; },
        [](auto& c) { c.sortOrder.sorted = 1; },
        [](auto& c) { c.externalFilter = boost::make_shared<TestSupport::DroppingIdsFilter>(std::set<int>{1}); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        Directory::IOrganizationListFrame::ContentData changed = base;
        changes[i](changed);
        EXPECT_NE(Directory::ContentHash(changed), digest) << i;
    }
}

} // namespace
