// The list base widget: lazy batched layout, placement and panel size, bulk mode, invisible
// items, focus on removal, the offset after shrinking, Clear, and arrow-key moves.

#include "tests/ui/toolkit/FingerGestures.h"

#include "ui/framework/ClassId.h"
#include "ui/framework/DeferredDeleter.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"

#include <gtest/gtest.h>

namespace {

// A list that counts its layout passes.
class CountingList : public GraphicsListBaseWidget
{
public:
    CountingList(Qt::Orientation orientation) : GraphicsListBaseWidget(nullptr, orientation, nullptr, Qt::AlignTop) {}
    int passes = 0;

protected:
    void EventItemsGeometryUpdated() override { ++passes; }
};

GraphicsPlaceHolderPrimitive* Item(qreal length)
{
    auto* item = new GraphicsPlaceHolderPrimitive;
    item->setSpaceSize(QSizeF(length, length));
    return item;
}

// A vertical list 100 x 200 in a scene, margins 5, 10, 5, 20, spacing 4.
class ListBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list_ = new CountingList(Qt::Vertical);
        scene_.addItem(list_);
        list_->resize(100, 200);
        list_->setMargins(QMargins(5, 10, 5, 20));
        list_->setSpacing(4);
        RunEventLoop();
        list_->passes = 0;
    }
    QGraphicsScene scene_;
    CountingList* list_ = nullptr;
};

TEST_F(ListBase, ChangesLayOutOnceFromTheEventLoop)
{
    EXPECT_EQ(list_->ContentSize(), QSizeF(100, 30)) << "empty: the margins alone";
    auto* a = Item(30);
    auto* b = Item(50);
    EXPECT_EQ(list_->AddItem(a, 0), 0);
    EXPECT_EQ(list_->InsertItem(-7, b, 0), 1) << "a negative index appends";
    EXPECT_EQ(a->pos(), QPointF(65532, 65532)) << "parked until the layout";
    EXPECT_EQ(list_->passes, 0);
    RunEventLoop();
    EXPECT_GE(list_->passes, 1);
    EXPECT_EQ(a->geometry(), QRectF(5, 10, 90, 30)) << "as wide as the list inside the margins";
    EXPECT_EQ(b->geometry(), QRectF(5, 44, 90, 50));
    EXPECT_EQ(list_->Panel()->size(), QSizeF(100, 10 + 44 + 50 + 20)) << "the leading margin counts twice";

    auto* c = Item(10);
    EXPECT_EQ(list_->InsertItem(0, c, 0), 0);
    RunEventLoop();
    EXPECT_EQ(c->pos(), QPointF(5, 10));
    EXPECT_EQ(a->pos(), QPointF(5, 24));
    EXPECT_EQ(b->pos(), QPointF(5, 58));
    EXPECT_EQ(list_->ItemAt(3), nullptr);
    EXPECT_EQ(list_->ItemAt(-1), nullptr);
}

TEST(ListBaseHorizontal, PlacesItemsAlongXFromTheFirstChange)
{
    QGraphicsScene scene;
    auto* list = new GraphicsListWidget(nullptr, Qt::Horizontal, Qt::AlignLeft);
    scene.addItem(list);
    list->resize(300, 60);
    list->setMargins(QMargins(3, 2, 7, 4));
    list->setSpacing(10);
    auto* a = Item(20);
    auto* b = Item(30);
    list->AddItems({a, b}, 0);
    EXPECT_EQ(list->ContentSize(), QSizeF(3 + 20 + 10 + 30 + 3 + 7, 60));
    EXPECT_EQ(a->geometry(), QRectF(3, 2, 20, 54));
    EXPECT_EQ(b->geometry(), QRectF(33, 2, 30, 54));
    list->MoveItemToEnd(a);
    RunEventLoop();
    EXPECT_EQ(b->pos(), QPointF(3, 2));
    EXPECT_EQ(a->pos(), QPointF(43, 2));
}

TEST_F(ListBase, BulkModeAttachesAndLaysOutOnceAtTheEnd)
{
    list_->SetBulkMode(true);
    QList<QGraphicsVortWidget*> items{Item(10), Item(10), Item(10)};
    for (auto* item : items)
        list_->AddItem(item, 0);
    RunEventLoop();
    EXPECT_EQ(list_->Count(), 3);
    EXPECT_EQ(list_->PendingCount(), 3);
    for (auto* item : items)
        EXPECT_NE(item->parentItem(), list_->Panel());
    EXPECT_EQ(list_->passes, 0);
    list_->SetBulkMode(false);
    for (auto* item : items)
        EXPECT_EQ(item->parentItem(), list_->Panel());
    EXPECT_EQ(list_->PendingCount(), 0);
    RunEventLoop();
    EXPECT_GE(list_->passes, 1);
    EXPECT_EQ(items[2]->pos(), QPointF(5, 38));
    const int passes = list_->passes;
    list_->SetBulkMode(false);
    RunEventLoop();
    EXPECT_EQ(list_->passes, passes + 1) << "leaving a mode that is off only lays out again";
}

TEST_F(ListBase, AnInvisibleItemWaitsDirtyAndKeepsItsPlace)
{
    auto* a = Item(30);
    auto* b = Item(30);
    auto* c = Item(30);
    list_->AddItems({a, b, c}, 0);
    RunEventLoop();
    b->hide();
    b->setSpaceSize(QSizeF(60, 60));
    list_->UpdateItemsGeometry();
    RunEventLoop();
    EXPECT_EQ(b->geometry(), QRectF(5, 44, 90, 30)) << "not sized, not moved";
    EXPECT_EQ(c->pos(), QPointF(5, 44)) << "the next visible item takes its place";
    b->show();
    RunEventLoop();
    EXPECT_EQ(b->size(), QSizeF(90, 30)) << "still dirty: showing it posts nothing of its own";
    list_->MarkItemDirty(a);
    RunEventLoop();
    EXPECT_EQ(b->geometry(), QRectF(5, 44, 90, 60));
    EXPECT_EQ(c->pos(), QPointF(5, 108));
}

TEST_F(ListBase, RemovingTheFocusedItemPassesTheFocusOn)
{
    QGraphicsWidget window;   // a scene needs an active window for focus
    scene_.addItem(&window);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&scene_, &activate);
    QList<QGraphicsVortWidget*> items{Item(10), Item(10), Item(10)};
    for (auto* item : items) {
        item->setFlag(QGraphicsItem::ItemIsFocusable);
        list_->AddItem(item, 0);
    }
    RunEventLoop();
    items[1]->setFocus();
    ASSERT_TRUE(items[1]->hasFocus());
    EXPECT_TRUE(list_->RemoveItemAt(1));
    EXPECT_TRUE(items[2]->hasFocus()) << "the item that took its index";
    EXPECT_TRUE(items[1]->parentItem() == list_->Panel()) << "taken out of the list only";
    EXPECT_EQ(list_->RemoveItem(items[2]), 1);
    EXPECT_TRUE(items[0]->hasFocus()) << "the new last item";
    EXPECT_EQ(list_->RemoveItem(items[2]), -1);
    EXPECT_FALSE(list_->RemoveItemAt(5));
    scene_.removeItem(&window);
}

TEST_F(ListBase, ShrinkingContentBringsTheOffsetBackToTheMaximum)
{
    for (int i = 0; i < 10; ++i)
        list_->AddItem(Item(40), 0);
    RunEventLoop();
    list_->setOffset(list_->maximumOffset());
    ASSERT_GT(list_->offset(), 200);
    for (int i = 0; i < 6; ++i)
        list_->RemoveItemAt(0);
    list_->resize(100, 190);
    RunEventLoop();
    EXPECT_EQ(list_->offset(), list_->maximumOffset());
}

// An item made for an active object, handed back instead of deleted.
class ReusedItem : public GraphicsPlaceHolderPrimitive, public IGraphicsActiveObject
{
public:
    explicit ReusedItem(int* handedBack) : handedBack_(handedBack) {}
    System::IActiveObjectPtr GetActiveObject() override { return {}; }
    void SetActiveObject(const System::IActiveObjectPtr&) override {}
    QGraphicsWidget* GetWidget() override { return this; }
    void DeferredDelete(bool) override
    {
        ++*handedBack_;
        EXPECT_EQ(parentItem(), nullptr) << "detached before it is handed back";
        deleteLater();
    }

private:
    int* handedBack_;
};

TEST_F(ListBase, ClearHandsReusableItemsBackAndDeletesTheRest)
{
    int handedBack = 0;
    QPointer<QGraphicsVortWidget> plain = Item(40);
    list_->AddItem(new ReusedItem(&handedBack), 0);
    list_->AddItem(plain, 0);
    for (int i = 0; i < 8; ++i)
        list_->AddItem(Item(40), 0);
    RunEventLoop();
    list_->setOffset(100);
    list_->Clear();
    EXPECT_EQ(handedBack, 1);
    EXPECT_EQ(list_->Count(), 0);
    EXPECT_EQ(list_->offset(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(plain.isNull());
}

// The scene's search over the list's items: the nearest focusable item below or above.
class Search : public ICustomScene
{
public:
    QGraphicsItem* FindFocusFromPoint(QGraphicsItem* root, int direction, const QPointF* start, const QRectF*) override
    {
        return Find(root, direction, QRectF(*start, QSizeF(0, 0)));
    }
    QGraphicsItem* FindFocusFromRect(QGraphicsItem* root, int direction, const QRectF* from, const QRectF*) override
    {
        return Find(root, direction, *from);
    }

private:
    static QGraphicsItem* Find(QGraphicsItem* root, int direction, const QRectF& from)
    {
        if (direction != FocusDown && direction != FocusUp)
            return nullptr;
        const bool down = direction == FocusDown;
        QGraphicsItem* best = nullptr;
        qreal bestDistance = 1e9;
        for (QGraphicsItem* item : root->childItems()) {
            const QRectF r = item->sceneBoundingRect();
            if (r == from || !(item->flags() & QGraphicsItem::ItemIsFocusable))
                continue;
            const qreal distance = down ? r.top() - from.bottom() : from.top() - r.bottom();
            if (distance >= 0 && distance < bestDistance) {
                best = item;
                bestDistance = distance;
            }
        }
        return best;
    }
};

// Items at 0, 40, 80 (300 long), 380 and 420 (no size) in a list 200 long.
TEST_F(ListBase, ArrowKeysMoveToNearItemsAndScrollTowardsFarOnes)
{
    list_->setMargins(QMargins());
    list_->setSpacing(0);
    QList<QGraphicsVortWidget*> items;
    for (qreal length : {40.0, 40.0, 300.0, 40.0, 0.0}) {
        items << Item(length);
        items.back()->setFlag(QGraphicsItem::ItemIsFocusable);
        list_->AddItem(items.back(), 0);
    }
    RunEventLoop();
    Search search;
    auto move = [&](QGraphicsVortWidget* current, int direction) {
        FocusMoveRequest request;
        request.scene = &search;
        request.current = current;
        request.direction = direction;
        request.result = nullptr;
        const bool taken = list_->HandleFocusMove(request);
        return std::make_pair(taken ? request.result : reinterpret_cast<QGraphicsItem*>(-1), request.visibleRect);
    };
    const auto none = reinterpret_cast<QGraphicsItem*>(-1);

    auto [next, shown] = move(items[0], FocusDown);
    EXPECT_EQ(next, items[1]);
    EXPECT_EQ(shown, QRectF(-5, 38, 110, 44)) << "enlarged by a tenth about its centre";
    std::tie(next, shown) = move(items[1], FocusDown);
    EXPECT_EQ(next, items[2]);
    EXPECT_EQ(shown, QRectF(-5, 65, 110, 200)) << "cut to the list's extent, keeping its near edge";

    items[1]->setEnabled(false);
    EXPECT_EQ(move(items[0], FocusDown).first, items[2]) << "a disabled item inside the list is passed over";
    items[1]->setEnabled(true);

    items[1]->setFlag(QGraphicsItem::ItemIsFocusable, false);
    items[2]->setFlag(QGraphicsItem::ItemIsFocusable, false);
    std::tie(next, shown) = move(items[0], FocusDown);
    EXPECT_EQ(next, items[0]) << "the next item is far: the list scrolls by half instead";
    EXPECT_EQ(shown, QRectF(0, 100, 100, 200));
    EXPECT_EQ(move(items[0], FocusUp).first, none) << "at the start the focus leaves the list";
    EXPECT_EQ(move(items[0], FocusRight).first, none);

    list_->setOffset(list_->maximumOffset());
    std::tie(next, shown) = move(items[3], FocusDown);
    EXPECT_EQ(next, items[4]);
    EXPECT_EQ(shown, QRectF(0, 200, 100, 0)) << "no size: not enlarged";
    EXPECT_EQ(move(items[4], FocusDown).first, none) << "at the end the focus leaves the list";
}

} // namespace
