#include "system/objects/ObjectRef.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using System::ObjectRef;

std::vector<std::tuple<int, int, int>> Flat(const QList<ObjectRef>& refs)
{
    std::vector<std::tuple<int, int, int>> out;
    for (const ObjectRef& r : refs)
        out.emplace_back(r.id, r.type, r.position);
    return out;
}

TEST(ObjectRefs, MakeAppendsWithPositionsFromZero)
{
    QList<ObjectRef> refs;
    System::MakeObjectRefs(refs, 1001, {});
    EXPECT_TRUE(refs.isEmpty());
    System::MakeObjectRefs(refs, 1001, {40, 41});
    System::MakeObjectRefs(refs, 1002, {7, 40, 7});
    EXPECT_EQ(Flat(refs), (std::vector<std::tuple<int, int, int>>{
                              {40, 1001, 0}, {41, 1001, 1}, {7, 1002, 0}, {40, 1002, 1}, {7, 1002, 2}}));
}

TEST(ObjectRefs, GroupKeepsOrderWithinTypeAndSortsTypes)
{
    QList<ObjectRef> refs;
    System::MakeObjectRefs(refs, 1005, {1, 2});
    System::MakeObjectRefs(refs, -1, {3});
    System::MakeObjectRefs(refs, 1001, {4});
    System::MakeObjectRefs(refs, 1005, {5});
    System::MakeObjectRefs(refs, 1009, {6});
    const QHash<System::ActiveObjectType, int> types = {{1005, 0}, {1001, 0}, {-1, 0}, {1200, 0}};
    const auto groups = System::GroupObjectRefsByType(refs, types);
    std::vector<int> order;
    for (const auto& group : groups)
        order.push_back(group.first);
    EXPECT_EQ(order, (std::vector<int>{-1, 1001, 1005}));
    EXPECT_EQ(Flat(groups.at(1005)), (std::vector<std::tuple<int, int, int>>{{1, 1005, 0}, {2, 1005, 1}, {5, 1005, 0}}));
    EXPECT_TRUE(System::GroupObjectRefsByType(refs, QHash<System::ActiveObjectType, int>()).empty());
}

} // namespace
