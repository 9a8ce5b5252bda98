// Paged lists: pages shown at once with the loading item after them, the more button pressed or
// scrolled into the lower half, the end of the list, Clear during loading; placeholders whose
// item widgets pass to the items coming into view; a threaded loader paging through.

#include "system/objects/ASyncComplexGroupList.h"
#include "system/objects/ASyncHolder.h"
#include "system/objects/ActiveObject.h"
#include "tests/support/WaitForEvents.h"
#include "system/registry/ComponentRegistry.h"
#include "tests/ui/toolkit/FingerGestures.h"
#include "ui/toolkit/activeobjects/GraphicsActiveObjectFactoryBase.h"
#include "ui/toolkit/lists/GraphicsListPagedWidget.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>

using namespace System;

// The widget kind object lists ask their factories for.
class ActiveObjectButton;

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

    // Two load requests resume the loader once.
    list.PostLoadRequest();
    list.PostLoadRequest();
    ASSERT_TRUE(WaitForEvents([&] { return !list.InBulkInsertion(); }));
    EXPECT_EQ(41, list.ids.size());
    EXPECT_EQ(41, list.ids.last());
    EXPECT_FALSE(list.IsMoreItemsButtonShown());
    EXPECT_EQ(20, list.pageItemCount());
    EXPECT_EQ(20, list.property("pageItemCount").toInt());
}

struct OtherKind;

// A row 100 pixels high for any object.
class Row : public QGraphicsVortWidget, public IGraphicsActiveObject
{
public:
    IActiveObjectPtr GetActiveObject() override { return object; }
    void SetActiveObject(const IActiveObjectPtr& shown) override { object = shown; }
    QGraphicsWidget* GetWidget() override { return this; }
    QSizeF SizeHintForWidth(int width) const override { return QSizeF(width, 100); }
    IActiveObjectPtr object;
};

// Makes rows for active-object buttons and for a second kind, for objects of any type.
class RowFactory : public GraphicsActiveObjectFactoryBase
{
public:
    RowFactory() : GraphicsActiveObjectFactoryBase("RowFactory") {}
    int made = 0;

protected:
    std::list<Key> GetSupportedKeys() const override
    {
        return {{&ClassIdOf<ActiveObjectButton>(), IActiveObject::AnyType}, {&ClassIdOf<OtherKind>(), IActiveObject::AnyType}};
    }
    IGraphicsActiveObject* DoCreate(ClassId, const IActiveObjectPtr& object) override
    {
        ++made;
        auto* row = new Row;
        row->SetActiveObject(object);
        return row;
    }
};

// A loader that only counts the requests to go on.
class CountingLoader : public ASyncLoader
{
public:
    CountingLoader() : ASyncLoader(nullptr) {}
    void Resume() override { ++resumed; }
    void Reset() override { ++resets; }
    void ProcessItem(const ASyncId&) override {}
    int resumed = 0;
    int resets = 0;
};

// An object list 480 x 800 in a scene, fed by hand.
class PagedList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list_ = new GraphicsObjectListPagedWidget;
        scene_.addItem(list_);
        list_->resize(480, 800);
        list_->SetLoader(&loader_);
        RunEventLoop();
    }
    void Deliver(int count)
    {
        for (int i = 0; i < count; ++i)
            list_->OnNewObject(IActiveObjectPtr(new Item(++delivered_)));
    }
    int Placeholders() const
    {
        int n = 0;
        for (int i = 0; i < list_->Count(); ++i)
            n += list_->ItemKind(i) == 3;
        return n;
    }

    RowFactory* factory_ = new RowFactory;
    boost::shared_ptr<ComponentHolder> factoryHolder_ = MakeComponentHolder(factory_);
    CountingLoader loader_;
    QGraphicsScene scene_;
    GraphicsObjectListPagedWidget* list_ = nullptr;
    int delivered_ = 0;
};

TEST_F(PagedList, AFullPageAppearsAtOnceWithTheLoadingItemAfterIt)
{
    Deliver(19);
    EXPECT_TRUE(list_->IsLoadingItemShown());
    EXPECT_EQ(list_->PendingCount(), 19);
    Deliver(1);
    EXPECT_EQ(list_->PendingCount(), 0);
    EXPECT_EQ(list_->Count(), 21);
    EXPECT_EQ(list_->ItemAt(20), list_->LoaderItem()) << "the loading item follows the page";
    EXPECT_EQ(list_->ItemAt(19)->parentItem(), list_->Panel());
    Deliver(1);
    EXPECT_EQ(list_->PendingCount(), 1);
    EXPECT_EQ(list_->LoadedCount(), 21);
}

TEST_F(PagedList, TheEndOfAShortListLeavesOnlyItsItems)
{
    Deliver(7);
    list_->OnEOL();
    RunEventLoop();
    EXPECT_EQ(list_->Count(), 7);
    EXPECT_EQ(Placeholders(), 7);
    EXPECT_FALSE(list_->IsLoadingItemShown());
    EXPECT_FALSE(list_->IsMoreItemsButtonShown());
    EXPECT_FALSE(list_->InBulkInsertion());
    EXPECT_EQ(list_->ItemAt(6)->geometry(), QRectF(0, 600, 480, 100));
}

TEST_F(PagedList, TheMoreButtonContinuesWhenPressedOnceOrWhenInTheLowerHalf)
{
    Deliver(20);
    list_->OnPaused();
    RunEventLoop();
    ASSERT_TRUE(list_->IsMoreItemsButtonShown());
    EXPECT_FALSE(list_->IsLoadingItemShown());
    EXPECT_EQ(list_->BulkMode(), false);
    const int before = loader_.resumed;
    list_->ClickMoreItems();
    EXPECT_EQ(loader_.resumed, before + 1);
    EXPECT_FALSE(list_->IsMoreItemsButtonEnabled());
    list_->ClickMoreItems();
    EXPECT_EQ(loader_.resumed, before + 1) << "a disabled button does nothing";

    // The button's top edge at 2000: scrolling it to 60 % of the view asks once, at 40 % never.
    Deliver(1);
    Deliver(19);
    list_->OnPaused();
    RunEventLoop();
    ASSERT_TRUE(list_->IsMoreItemsButtonShown());
    const int top = int(list_->MoreItem()->y());
    const int resumed = loader_.resumed;
    list_->setOffset(top - 320);   // at 40 %
    RunEventLoop();
    EXPECT_EQ(loader_.resumed, resumed);
    for (int y : {top - 500, top - 490, top - 480})   // between 62 % and 60 %
        list_->setOffset(y);
    RunEventLoop();
    EXPECT_EQ(loader_.resumed, resumed + 1) << "requests queued meanwhile collapse";
}

TEST_F(PagedList, ClearDuringLoadingResetsAndStartsAFreshLoadingItem)
{
    Deliver(5);
    QPointer<QGraphicsVortWidget> oldLoading = list_->LoaderItem();
    list_->Clear();
    EXPECT_EQ(loader_.resets, 1);
    EXPECT_EQ(list_->Count(), 0);
    EXPECT_EQ(list_->LoadedCount(), 0);
    EXPECT_EQ(list_->TotalCount(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldLoading.isNull());
    Deliver(1);
    EXPECT_TRUE(list_->IsLoadingItemShown());
}

TEST_F(PagedList, WidgetsPassFromItemsThatLeftTheViewToThoseThatCameIn)
{
    std::vector<int> shown;
    QObject::connect(list_, &GraphicsListPagedWidget::SignalShowObject,
                     [&shown](IActiveObjectPtr object) { shown.push_back(object->GetId()); });
    Deliver(100);
    list_->OnEOL();
    RunEventLoop();
    const int made = factory_->made;
    EXPECT_LE(made, 10) << "about a screenful of widgets for 100 objects";
    EXPECT_EQ(shown.size(), 8u);
    list_->setOffset(800);
    RunEventLoop();
    EXPECT_EQ(factory_->made, made) << "the rows of the first screen are reused";
    EXPECT_EQ(list_->VisibleItemWidgets().size(), 9) << "eight in view and the one touching its top";
    for (QGraphicsWidget* widget : list_->VisibleItemWidgets()) {
        auto* row = dynamic_cast<Row*>(widget);
        ASSERT_TRUE(row);
        EXPECT_GE(row->object->GetId(), 8);
        EXPECT_LE(row->object->GetId(), 16);
    }
    list_->setOffset(0);
    RunEventLoop();
    EXPECT_EQ(shown.size(), 16u) << "each object is reported once";

    list_->InsertSharedItem(0, &ClassIdOf<OtherKind>(), IActiveObjectPtr(new Item(500)));
    RunEventLoop();
    EXPECT_EQ(factory_->made, made + 1) << "another kind gets its own widget";
    EXPECT_EQ(list_->RealWidget(list_->ItemAt(0))->property("GAOF::ClassId").value<IGraphicsActiveObject::ClassId>(),
              &ClassIdOf<OtherKind>());
    list_->RemoveItemAt(0);
    EXPECT_EQ(list_->SharedItemAt(0)->object->GetId(), 1);
    list_->hide();
    list_->show();
    RunEventLoop();
    EXPECT_EQ(shown.size(), 17u + 8u) << "hiding releases the widgets and the shown marks";
}

TEST(PagedListWidget, WithoutALoaderLoadRequestsDoNothing)
{
    GraphicsObjectListPagedWidget list;
    list.PostLoadRequest();
    RunEventLoop();
    list.ClickMoreItems();
    EXPECT_FALSE(list.IsMoreItemsButtonShown());
}

} // namespace
