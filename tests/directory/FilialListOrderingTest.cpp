#include "tests/directory/DirectoryFixture.h"

#include "directory/objects/DirectoryGroups.h"
#include "directory/panels/FilialListOrdering.h"
#include "search/filters/FiltersWrapper.h"
#include "ui/framework/IExternalFilter.h"

#include <gtest/gtest.h>

namespace TestSupport {

// Drops the entries of one id and reports a change only when it dropped some.
class DroppingFilter : public System::IExternalFilter
{
public:
    explicit DroppingFilter(int dropped) : dropped_(dropped) {}
    bool Filter(QList<System::ObjectEntry>& entries) override
    {
        const int before = entries.size();
        for (int i = entries.size() - 1; i >= 0; --i)
            if (entries[i].id == dropped_)
                entries.removeAt(i);
        return entries.size() != before;
    }
    QString GetName() const override { return QStringLiteral("Dropping"); }

private:
    int dropped_;
};

inline QList<int> SortedIdsOf(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Filials 1..3 belong to advertiser 1, 4 to advertiser 2, 5 and 6 to organization 4, which does
// not advertise.
class FilialListOrdering : public DirectoryTest
{
};

} // namespace TestSupport

using TestSupport::DroppingFilter;
using TestSupport::FilialListOrdering;
using TestSupport::SortedIdsOf;

TEST_F(FilialListOrdering, CollectsFilialsOfFilialsAndGroups)
{
    QList<Directory::FilialObjectsGroup::FilialItem> items{Directory::FilialObjectsGroup::FilialItem(7),
                                                           Directory::FilialObjectsGroup::FilialItem(0),
                                                           Directory::FilialObjectsGroup::FilialItem(0)};
    items[2].object.reset(new TestSupport::TestObject(FilType(), 9));
    const QList<System::ASyncId> entries{{FilType(), 5},
                                         {OrgType(), 1},
                                         {Directory::FilialObjectsGroup::ObjectType(), 3, items},
                                         {Directory::FilialObjectsGroup::ObjectType(), 4, QList<int>{8}},
                                         {FilType(), 2}};
    QList<int> ids{99};
    std::vector<std::pair<int, int>> sources;
    Directory::CollectFilialIds(entries, ids, sources);
    EXPECT_EQ(ids, (QList<int>{99, 5, 7, 0, 9, 2}));
    EXPECT_EQ(sources, (std::vector<std::pair<int, int>>{{5, 0}, {7, 2}, {0, 2}, {9, 2}, {2, 4}}));
}

TEST_F(FilialListOrdering, FiltersSortsAndLiftsAdvertisers)
{
    const auto dropSix = boost::make_shared<DroppingFilter>(6);
    const struct
    {
        const char* what;
        QList<int> ids;
        bool sorted;
        bool lift;
        QList<int> result;
        QSet<int> lifted;
    } cases[] = {
        {"kept order, filtered everywhere", {6, 5, 4, 6, 1}, false, false, {5, 4, 1}, {}},
        {"by id", {6, 5, 4, 6, 1}, true, false, {1, 4, 5}, {}},
        {"advertisers first, in their order", {5, 2, 4, 6, 1}, false, true, {2, 4, 1, 5}, {2, 4, 1}},
        {"sorted, advertisers first", {5, 2, 4, 1}, true, true, {1, 2, 4, 5}, {1, 2, 4}},
        {"empty", {}, false, true, {}, {}},
    };
    for (const auto& c : cases) {
        QList<int> ids = c.ids;
        bool onMap = true;
        QSet<int> lifted{42};
        EXPECT_TRUE(Directory::OrderFilials(ids, nullptr, dropSix, c.sorted, false, c.lift, &onMap, &lifted)) << c.what;
        EXPECT_EQ(ids, c.result) << c.what;
        EXPECT_EQ(lifted, c.lifted) << c.what;
        if (c.ids.isEmpty())
            EXPECT_FALSE(onMap);
    }
    // A wrapper that restricts nothing changes nothing.
    Core::FiltersWrapper filters;
    QList<int> ids{3, 1, 2};
    bool onMap = false;
    Directory::OrderFilials(ids, &filters, nullptr, false, false, false, &onMap, nullptr);
    EXPECT_EQ(ids, (QList<int>{3, 1, 2}));
}

TEST_F(FilialListOrdering, ByDistanceLiftsOneFilialOfEachAdvertiserAmongTheLeading)
{
    const auto dropSix = boost::make_shared<DroppingFilter>(6);
    // Without a reference position the filtered ids keep their order.
    QList<int> ids{6, 5, 2, 6, 1};
    QSet<int> lifted;
    EXPECT_TRUE(Directory::OrderFilialsByDistance(ids, {}, nullptr, dropSix, nullptr, 100, &lifted));
    EXPECT_EQ(ids, (QList<int>{5, 2, 1}));
    EXPECT_TRUE(lifted.isEmpty());

    const Directory::ReferencePositionSource here = [] { return System::MapPoint{1000, 1000, 0}; };
    const struct
    {
        unsigned percent;
        int liftedCount;
    } cases[] = {{0, 0}, {25, 0}, {50, 1}, {100, 2}, {400, 2}, {858993460u, 2}}; // the last wraps in 32 bits
    for (const auto& c : cases) {
        ids = {5, 2, 4, 1, 6};
        bool onMap = false;
        EXPECT_TRUE(Directory::OrderFilialsByDistance(ids, here, nullptr, nullptr, &onMap, c.percent, &lifted));
        EXPECT_EQ(SortedIdsOf(ids), (QList<int>{1, 2, 4, 5, 6})) << c.percent;
        EXPECT_EQ(lifted.size(), c.liftedCount) << c.percent;
        // The lifted filials lead, at most one of organization 1.
        for (int i = 0; i < lifted.size(); ++i)
            EXPECT_TRUE(lifted.contains(ids[i])) << c.percent;
        EXPECT_LE(int(lifted.contains(1)) + int(lifted.contains(2)), 1) << c.percent;
    }
}

TEST_F(FilialListOrdering, OrganizationsByTheirPriorityInTheRubric)
{
    const auto records = [](std::initializer_list<int> organizations) {
        std::vector<Directory::OrganizationRecord> result;
        for (const int organization : organizations)
            result.push_back({organization, {organization * 10}});
        return result;
    };
    std::vector<Directory::OrganizationRecord> organizations = records({7, 1, 5});
    std::vector<Core::SortPair> priorities;
    Directory::SortOrganizationsByAdPriority(5, organizations, priorities);
    ASSERT_EQ(priorities.size(), 1u);
    EXPECT_EQ(priorities[0].key, 1);
    ASSERT_EQ(organizations.size(), 3u);
    const int expected[] = {1, 5, 7};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(organizations[i].organizationId, expected[i]);
        EXPECT_EQ(organizations[i].filialIds, std::vector<int>{expected[i] * 10});
    }
    organizations = records({7, 1, 5});
    priorities.clear();
    Directory::SortOrganizationsByAdPriority(0, organizations, priorities);
    EXPECT_TRUE(priorities.empty());
    EXPECT_EQ(organizations[0].organizationId, 7);
}
