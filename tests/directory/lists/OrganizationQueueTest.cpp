// Arranging the entries of an organization list: sources, filials, filters, order, advertisers
// and groups.

#include "tests/directory/lists/ListsFixture.h"

#include "directory/lists/OrganizationQueue.h"
#include "search/filters/FiltersWrapper.h"

#include <gtest/gtest.h>

#include <random>

using TestSupport::DroppingIdsFilter;
using TestSupport::ListsTest;

namespace {

class OrganizationQueue : public ListsTest
{
protected:
    static Directory::ASyncContext Context(Directory::SortOrder order, std::set<int> dropped = {})
    {
        Directory::ASyncContext context;
        context.sortOrder = order;
        context.filters = boost::make_shared<Core::FiltersWrapper>();
        if (!dropped.empty())
            context.externalFilter = boost::make_shared<DroppingIdsFilter>(std::move(dropped));
        return context;
    }
    // The entry an organization shows as when all its filials remain.
    static QString Whole(int organization)
    {
        const QList<int> filials = FilialsOf(organization);
        return filials.size() == 1 ? QStringLiteral("f%1").arg(filials[0]) : GroupText(filials);
    }
    static QList<int> Concat(std::initializer_list<int> organizations)
    {
        QList<int> filials;
        for (const int organization : organizations)
            filials += FilialsOf(organization);
        return filials;
    }
};

TEST_F(OrganizationQueue, KeepsAGroupWhileTwoFilialsRemainAndDropsEmptyOnes)
{
    // Organization 1 has the filials 1..3, organization 2 only filial 4.
    struct Case
    {
        std::set<int> dropped;
        QStringList queue;
        QList<int> shown;
    } cases[] = {
        {{}, {"g1,2,3", "f4"}, {1, 2, 3, 4}},
        {{3}, {"g1,2,3", "f4"}, {1, 2, 4}},
        {{2, 3}, {"f1", "f4"}, {1, 4}},
        {{1, 2, 3}, {"f4"}, {4}},
        {{4}, {"g1,2,3"}, {1, 2, 3}},
        {{1, 2, 3, 4}, {}, {}},
    };
    for (const Case& c : cases) {
        QList<System::ASyncId> queue{{OrgType(), 1}, {FilType(), 4}, {OrgType(), 3}};
        const Directory::ArrangedList arranged =
            Directory::ArrangeOrganizationQueue(queue, Context(Directory::SortOrder(), c.dropped));
        EXPECT_EQ(Describe(queue), c.queue) << c.dropped.size();
        EXPECT_EQ(arranged.filialIds, c.shown) << c.dropped.size();
        EXPECT_TRUE(arranged.advertisers.isEmpty());
    }
}

TEST_F(OrganizationQueue, SortByNameShowsAscendingFilialsAndListOrderSurvives)
{
    struct Case
    {
        Directory::SortOrder order;
        QStringList queue;
        QList<int> shown;
    } cases[] = {
        {{0, 0, 1}, {"f4", "g1,2,3"}, {4, 1, 2, 3}},
        {{1, 1, 0}, {"g1,2,3", "f4"}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        QList<System::ASyncId> queue{{FilType(), 4}, {OrgType(), 1}};
        const Directory::ArrangedList arranged = Directory::ArrangeOrganizationQueue(queue, Context(c.order, {2}));
        EXPECT_EQ(Describe(queue), c.queue) << c.order.type;
        QList<int> expected = c.shown;
        expected.removeAll(2);
        EXPECT_EQ(arranged.filialIds, expected) << c.order.type;
    }
}

TEST_F(OrganizationQueue, RubricPutsAdvertisersFirstUnlessSorted)
{
    QList<System::ASyncId> queue{{Directory::Rubric3::ObjectType(), 12}};
    Directory::ArrangedList arranged = Directory::ArrangeOrganizationQueue(queue, Context({0, 0, 1}));
    EXPECT_EQ(Describe(queue), (QStringList{Whole(7), Whole(5), Whole(6), Whole(2)}));
    EXPECT_EQ(arranged.filialIds, Concat({7, 5, 6, 2}));
    const QList<int> advertising = Concat({7, 5, 6});
    EXPECT_EQ(arranged.advertisers, QSet<int>(advertising.begin(), advertising.end()));

    queue = {{Directory::Rubric3::ObjectType(), 12}};
    arranged = Directory::ArrangeOrganizationQueue(queue, Context({0, 1, 0}));
    EXPECT_EQ(Describe(queue), (QStringList{Whole(7), Whole(5), Whole(2), Whole(6)}));
    EXPECT_TRUE(arranged.advertisers.isEmpty());
}

TEST_F(OrganizationQueue, MetarubricExpandsOrganizationsWithTheirAdLevel)
{
    QList<System::ASyncId> queue{{Directory::Metarubric::ObjectType(), 4}};
    Directory::ArrangedList arranged = Directory::ArrangeOrganizationQueue(queue, Context({0, 0, 1}));
    EXPECT_EQ(Describe(queue), (QStringList{Whole(4), "f4", "g1,2,3"}));
    EXPECT_EQ(arranged.advertisers, (QSet<int>{4, 1, 2, 3}));
    EXPECT_EQ(arranged.filialIds, Concat({4, 2, 1}));

    queue = {{Directory::Metarubric::ObjectType(), 4}};
    arranged = Directory::ArrangeOrganizationQueue(queue, Context({1, 1, 0}));
    EXPECT_TRUE(arranged.advertisers.isEmpty());
    QList<int> ascending = Concat({4, 2, 1});
    std::sort(ascending.begin(), ascending.end());
    EXPECT_EQ(arranged.filialIds, ascending);
}

TEST_F(OrganizationQueue, UnknownSortTypeOrNothingToListGivesAnEmptyList)
{
    for (const int type : {-1, 3}) {
        QList<System::ASyncId> queue{{OrgType(), 1}};
        const Directory::ArrangedList arranged = Directory::ArrangeOrganizationQueue(queue, Context({type, 1, 0}));
        EXPECT_TRUE(queue.isEmpty());
        EXPECT_TRUE(arranged.filialIds.isEmpty());
    }
    QList<System::ASyncId> none;
    EXPECT_TRUE(Directory::ArrangeOrganizationQueue(none, Context({0, 0, 1})).filialIds.isEmpty());
    // An organization without filials and an unknown one leave nothing.
    QList<System::ASyncId> empty{{OrgType(), 3}, {OrgType(), 100000}};
    EXPECT_TRUE(Directory::ArrangeOrganizationQueue(empty, Context({0, 0, 1})).filialIds.isEmpty());
    EXPECT_TRUE(empty.isEmpty());
}

TEST_F(OrganizationQueue, StoresTheUnfilteredListOnceInTheFilters)
{
    Directory::ASyncContext context = Context({0, 0, 1}, {1});
    QList<System::ASyncId> queue{{OrgType(), 1}};
    Directory::ArrangeOrganizationQueue(queue, context);
    ASSERT_TRUE(context.filters->HasLoadedResult());
    EXPECT_EQ(context.filters->loaded_result->ids, (QList<int>{1, 2, 3}));
    EXPECT_EQ(context.filters->loaded_result->class_id, FilType());
    queue = {{FilType(), 4}};
    Directory::ArrangeOrganizationQueue(queue, context);
    EXPECT_EQ(context.filters->loaded_result->ids, (QList<int>{1, 2, 3}));
}

// The arrangement of a plain list written the slow, obvious way.
QStringList NaiveArrangement(const QList<System::ASyncId>& entries, const std::set<int>& dropped, bool byId,
                             int filialType, const std::function<QList<int>(int)>& filialsOf, QList<int>& shown)
{
    std::vector<QList<int>> groups;
    for (const System::ASyncId& entry : entries)
        groups.push_back(entry.type == filialType
                             ? QList<int>{entry.id}
                             : filialsOf(entry.id));
    std::vector<std::pair<int, std::size_t>> kept;
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (const int id : groups[g])
            if (dropped.count(id) == 0)
                kept.emplace_back(id, g);
    if (byId)
        std::stable_sort(kept.begin(), kept.end(),
                         [](const std::pair<int, std::size_t>& a, const std::pair<int, std::size_t>& b) {
                             return a.first < b.first;
                         });
    // A filial listed twice counts for the first entry that lists it.
    const auto ownerOf = [&groups](int id) {
        for (std::size_t g = 0; g < groups.size(); ++g)
            if (groups[g].contains(id))
                return g;
        return groups.size();
    };
    std::vector<int> counts(groups.size(), 0);
    for (const auto& k : kept)
        ++counts[ownerOf(k.first)];
    std::vector<bool> emitted(groups.size(), false);
    QStringList queue;
    shown.clear();
    for (const auto& k : kept) {
        shown.append(k.first);
        const std::size_t g = ownerOf(k.first);
        if (emitted[g])
            continue;
        emitted[g] = true;
        if (counts[g] == 1) {
            queue << QStringLiteral("f%1").arg(k.first);
        } else {
            QStringList ids;
            for (const int id : groups[g])
                ids << QString::number(id);
            queue << QStringLiteral("g") + ids.join(QLatin1Char(','));
        }
    }
    return queue;
}

TEST_F(OrganizationQueue, PlainListsMatchTheObviousArrangement)
{
    std::mt19937 random(20261218);
    const int organizations[] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int round = 0; round < 60; ++round) {
        QList<System::ASyncId> entries;
        const int size = 1 + int(random() % 8);
        for (int i = 0; i < size; ++i) {
            if (random() % 3 == 0)
                entries.append(System::ASyncId(FilType(), 1 + int(random() % 30)));
            else
                entries.append(System::ASyncId(OrgType(), organizations[random() % 8]));
        }
        std::set<int> dropped;
        for (int i = 0; i < 8; ++i)
            dropped.insert(1 + int(random() % 30));
        const bool byId = random() % 2 == 0;
        QList<int> shown;
        const QStringList expected = NaiveArrangement(entries, dropped, byId, FilType(), &FilialsOf, shown);
        QList<System::ASyncId> queue = entries;
        const Directory::ArrangedList arranged =
            Directory::ArrangeOrganizationQueue(queue, Context({byId ? 1 : 0, byId ? 1 : 0, byId ? 0 : 1}, dropped));
        ASSERT_EQ(Describe(queue), expected) << "round " << round;
        ASSERT_EQ(arranged.filialIds, shown) << "round " << round;
    }
}

} // namespace
