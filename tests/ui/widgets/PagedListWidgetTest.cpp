// A paged object list driven by its loader: more-items button, load requests and end of list.

#include "system/objects/ASyncComplexGroupList.h"
#include "system/objects/ASyncHolder.h"
#include "system/objects/ActiveObject.h"
#include "tests/support/WaitForEvents.h"
#include "ui/widgets/GraphicsObjectListPagedWidget.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>

using namespace System;

namespace {

class Item : public ActiveObject<IActiveObject>
{
public:
    explicit Item(int id) : id_(id) {}
    ActiveObjectType GetType() const override { return 1; }
    std::int32_t GetId() const override { return id_; }
    UIString GetTypeCaption() const override { return UIString(); }

private:
    int id_;
};

class CountingList : public GraphicsObjectListPagedWidget
{
public:
    void OnNewObject(IActiveObjectPtr object) override { ids << object->GetId(); }
    QList<int> ids;
};

using TestSupport::WaitForEvents;

QList<ASyncId> Items(int count)
{
    QList<ASyncId> items;
    for (int i = 1; i <= count; ++i)
        items << ASyncId(1, 0, IActiveObjectPtr(new Item(i)));
    items << ASyncId::EOL;
    return items;
}

typedef ASyncComplexGroupList<GraphicsObjectListPagedWidget> Loader;

TEST(PagedListWidget, PagesThroughTheMoreItemsButton)
{
    CountingList list;
    ASyncHolder<Loader> holder(&list);
    list.SetLoader(holder.get());
    list.SetLoader(holder.get());   // connections stay unique

    holder->Enqueue(Items(41), true);
    ASSERT_TRUE(WaitForEvents([&] { return list.IsMoreItemsButtonShown(); }));
    EXPECT_EQ(41, list.TotalCount());
    EXPECT_FALSE(list.IsLoadingItemShown());
    EXPECT_TRUE(list.IsMoreItemsButtonEnabled());

    list.ClickMoreItems();
    EXPECT_FALSE(list.IsMoreItemsButtonEnabled());
    ASSERT_TRUE(WaitForEvents([&] { return list.ids.size() == 20 && holder->LoadedCount() == 20; }));

    // Scrolling the button into the lower half posts requests; they resume the loader once.
    list.OnOffsetChanged(80, 100);
    list.OnOffsetChanged(90, 100);
    ASSERT_TRUE(WaitForEvents([&] { return !list.InBulkInsertion(); }));
    EXPECT_EQ(41, list.ids.size());
    EXPECT_EQ(41, list.ids.last());
    EXPECT_FALSE(list.IsMoreItemsButtonShown());
    EXPECT_EQ(20, list.pageItemCount());
    EXPECT_EQ(20, list.property("pageItemCount").toInt());
}

TEST(PagedListWidget, ScrollOutsideTheLowerHalfAsksNothing)
{
    CountingList list;
    ASyncHolder<Loader> holder(&list);
    list.SetLoader(holder.get());
    holder->Enqueue(Items(3), true);
    ASSERT_TRUE(WaitForEvents([&] { return list.IsMoreItemsButtonShown(); }));
    list.OnOffsetChanged(20, 100);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(list.ids.isEmpty());
    EXPECT_EQ(0, holder->LoadedCount());
}

} // namespace
