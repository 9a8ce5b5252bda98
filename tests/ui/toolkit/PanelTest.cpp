// The panel and the place holder: sharing the room by stretch policy, measuring, and handing
// items in and out.

#include "ui/framework/ClassId.h"
#include "ui/framework/DeferredDeleter.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QPointer>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Panel = GraphicsPanelPrimitive;

// A widget with a natural width: as wide as asked up to `natural`, or always `natural` when
// `insists` (it then asks for more than it is offered).
class SizedItem : public QGraphicsVortWidget
{
public:
    SizedItem(int natural, int height, bool insists = false) : natural_(natural), height_(height), insists_(insists) {}
    QSizeF SizeHintForWidth(int width) const override
    {
        return QSizeF(insists_ ? natural_ : std::min(width, natural_), height_);
    }
    QSizeF SizeHintForHeight(int) const override { return QSizeF(natural_, height_); }

private:
    int natural_, height_;
    bool insists_;
};

// A reusable widget that records being handed back, and whether it was still a child then.
class ReusableItem : public QGraphicsVortWidget, public IGraphicsActiveObject
{
public:
    System::IActiveObjectPtr GetActiveObject() override { return {}; }
    void SetActiveObject(const System::IActiveObjectPtr&) override {}
    QGraphicsWidget* GetWidget() override { return this; }
    void DeferredDelete(bool) override
    {
        handedBack = true;
        hadParent = parentItem() != nullptr;
    }
    bool handedBack = false;
    bool hadParent = true;
};

struct Placed
{
    Panel::StretchPolicy policy;
    QGraphicsVortWidget* item;
    bool hidden;
};

std::unique_ptr<Panel> MakePanel(Qt::Orientation orientation, const QSizeF& size, int spacing, const QMargins& margins,
                                 const std::vector<Placed>& items)
{
    auto panel = std::make_unique<Panel>(orientation);
    panel->setSpacing(spacing);
    panel->setMargins(margins);
    for (const Placed& p : items) {
        panel->AddItem(p.item, p.policy);
        p.item->setVisible(!p.hidden);
    }
    panel->resize(size);
    panel->UpdateLayout();
    return panel;
}

TEST(Panel, SharesItsRoomByStretchPolicy)
{
    struct Case
    {
        const char* name;
        Qt::Orientation orientation;
        QSizeF size;
        int spacing;
        QMargins margins;
        std::vector<Placed> items;
        std::vector<QRectF> expected;   // one per visible item
    };
    auto plain = [] { return new QGraphicsVortWidget; };
    const Case cases[] = {
        {"three preferred between margins",
         Qt::Horizontal, QSizeF(300, 40), 8, QMargins(10, 5, 10, 5),
         {{Panel::StretchPreferred, plain(), false}, {Panel::StretchPreferred, plain(), false},
          {Panel::StretchPreferred, plain(), false}},
         {QRectF(10, 5, 88, 30), QRectF(106, 5, 88, 30), QRectF(202, 5, 88, 30)}},
        {"a hidden item takes no room and no spacing",
         Qt::Horizontal, QSizeF(200, 40), 8, QMargins(),
         {{Panel::StretchPreferred, plain(), false}, {Panel::StretchPreferred, plain(), true},
          {Panel::StretchPreferred, plain(), false}},
         {QRectF(0, 0, 96, 40), QRectF(104, 0, 96, 40)}},
        {"a column centres shorter content",
         Qt::Vertical, QSizeF(100, 200), 0, QMargins(),
         {{Panel::StretchMinimal, plain(), false}, {Panel::StretchMinimal, plain(), false}},
         {QRectF(0, 50, 100, 50), QRectF(0, 100, 100, 50)}},
        {"fixed items: the widest first, each at least the share",
         Qt::Horizontal, QSizeF(100, 20), 0, QMargins(),
         {{Panel::StretchFixed, new SizedItem(10, 20), false}, {Panel::StretchFixed, new SizedItem(60, 20), false},
          {Panel::StretchFixed, new SizedItem(30, 20), false}},
         {QRectF(0, 0, 7, 20), QRectF(7, 0, 60, 20), QRectF(67, 0, 33, 20)}},
        {"preferred items asking too much shrink alike",
         Qt::Horizontal, QSizeF(200, 20), 0, QMargins(),
         {{Panel::StretchPreferred, new SizedItem(150, 20, true), false},
          {Panel::StretchPreferred, new SizedItem(150, 20, true), false}},
         {QRectF(0, 0, 100, 20), QRectF(100, 0, 100, 20)}},
        {"an expanding item takes what is left",
         Qt::Horizontal, QSizeF(200, 20), 0, QMargins(),
         {{Panel::StretchMinimal, new SizedItem(30, 20, true), false},
          {Panel::StretchExpanding, new SizedItem(40, 20), false}},
         {QRectF(0, 0, 30, 20), QRectF(30, 0, 170, 20)}},
        {"items asking far too much end at 0, never negative",
         Qt::Horizontal, QSizeF(10, 20), 0, QMargins(),
         {{Panel::StretchMinimal, new SizedItem(30, 20, true), false},
          {Panel::StretchPreferred, new SizedItem(500, 20, true), false}},
         {QRectF(0, 0, 30, 20), QRectF(30, 0, 0, 20)}},
    };
    for (const Case& c : cases) {
        const auto panel = MakePanel(c.orientation, c.size, c.spacing, c.margins, c.items);
        std::vector<QRectF> placed;
        for (int i = 0; i < panel->ItemCount(); ++i) {
            if (panel->ItemAt(i)->isVisible())
                placed.push_back(panel->ItemAt(i)->geometry());
        }
        EXPECT_EQ(placed, c.expected) << c.name;
    }
}

TEST(Panel, APlaceHolderTakesItsSpaceSize)
{
    auto* holder = new GraphicsPlaceHolderPrimitive;
    holder->setSpaceSize(QSizeF(20, 20));
    auto* rest = new QGraphicsVortWidget;
    const auto panel = MakePanel(Qt::Horizontal, QSizeF(100, 30), 0, QMargins(),
                                 {{Panel::StretchMinimal, holder, false}, {Panel::StretchExpanding, rest, false}});
    EXPECT_EQ(holder->geometry(), QRectF(0, 0, 20, 30));
    EXPECT_EQ(rest->geometry().left(), 20);
    EXPECT_EQ(holder->SizeHintForHeight(999), QSizeF(20, 20));
}

TEST(Panel, MeasuresItsItemsPlusMarginsAndSpacing)
{
    const auto row = MakePanel(Qt::Horizontal, QSizeF(0, 0), 4, QMargins(1, 2, 3, 4),
                               {{Panel::StretchMinimal, new SizedItem(30, 10, true), false},
                                {Panel::StretchMinimal, new SizedItem(20, 25, true), false}});
    EXPECT_EQ(row->SizeHintForWidth(500), QSizeF(1 + 30 + 4 + 20 + 3, 2 + 25 + 4));
    EXPECT_EQ(row->SizeHintForHeight(40), QSizeF(1 + 50 + 4 + 3, 2 + 25 + 4));
    const auto column = MakePanel(Qt::Vertical, QSizeF(0, 0), 4, QMargins(1, 2, 3, 4),
                                  {{Panel::StretchMinimal, new SizedItem(30, 10, true), false},
                                   {Panel::StretchMinimal, new SizedItem(20, 25, true), false}});
    EXPECT_EQ(column->SizeHintForWidth(100), QSizeF(1 + 30 + 3, 2 + 10 + 4 + 25 + 4));
}

// An item whose height grows with what it is offered never satisfies a row's height: the
// question restarts upward a bounded number of times and still answers.
class GreedyItem : public QGraphicsVortWidget
{
public:
    QSizeF SizeHintForHeight(int height) const override { return QSizeF(10, height + 5); }
};

TEST(Panel, ARowMeasuredForAHeightRestartsUpwardABoundedNumberOfTimes)
{
    const auto row = MakePanel(Qt::Horizontal, QSizeF(0, 0), 0, QMargins(),
                               {{Panel::StretchMinimal, new GreedyItem, false},
                                {Panel::StretchMinimal, new SizedItem(10, 60), false}});
    const QSizeF answer = row->SizeHintForHeight(20);
    EXPECT_GE(answer.height(), 60);
    EXPECT_LT(answer.height(), 100);
}

TEST(Panel, HandsItemsInAndOut)
{
    QGraphicsScene scene;
    Panel panel(Qt::Horizontal);
    scene.addItem(&panel);
    auto* a = new QGraphicsVortWidget;
    auto* b = new QGraphicsVortWidget;
    panel.AddItem(a, Panel::StretchPreferred);
    panel.InsertItem(0, b, Panel::StretchPreferred);
    EXPECT_EQ(panel.IndexOf(b), 0);
    EXPECT_EQ(panel.IndexOf(nullptr), -1);

    QPointer<QGraphicsVortWidget> stray = new QGraphicsVortWidget;
    panel.ReplaceItemAt(5, stray, Panel::StretchPreferred);   // a bad index disposes of the new item
    EXPECT_EQ(panel.ItemCount(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(stray.isNull());

    auto* c = new QGraphicsVortWidget;
    EXPECT_EQ(panel.ReplaceItem(a, c, Panel::StretchMinimal), a);   // handed back, not disposed of
    EXPECT_EQ(a->scene(), nullptr);
    EXPECT_EQ(panel.ItemAt(1), c);
    delete a;

    EXPECT_EQ(panel.TakeItem(b), b);
    EXPECT_EQ(b->parentItem(), nullptr);
    EXPECT_EQ(panel.ItemCount(), 1);
    EXPECT_EQ(panel.TakeItem(b), nullptr);
    EXPECT_FALSE(panel.RemoveItem(b));
    delete b;
    scene.removeItem(&panel);
}

TEST(Panel, TakingAnItemOutsideAnySceneLeavesScenesAlone)
{
    Panel panel(Qt::Vertical);
    auto* item = new QGraphicsVortWidget;
    panel.AddItem(item, Panel::StretchMinimal);
    EXPECT_EQ(panel.TakeItem(item), item);
    EXPECT_EQ(panel.ItemCount(), 0);
    EXPECT_EQ(item->scene(), nullptr);
    delete item;
}

TEST(Panel, FlagsReachNestedPanels)
{
    Panel outer(Qt::Vertical);
    auto* inner = new Panel(Qt::Horizontal);
    auto* leaf = new QGraphicsVortWidget;
    inner->AddItem(leaf, Panel::StretchMinimal);
    outer.AddItem(inner, Panel::StretchMinimal);
    outer.SetFlag(QGraphicsVortWidget::FlagHighlighted, true);
    EXPECT_TRUE(leaf->isHighLighted());
}

TEST(Panel, ReusableItemsAreHandedBackDetachedWhenThePanelGoes)
{
    auto* reusable = new ReusableItem;
    {
        Panel panel(Qt::Horizontal);
        panel.AddItem(reusable, Panel::StretchMinimal);
    }
    EXPECT_TRUE(reusable->handedBack);
    EXPECT_FALSE(reusable->hadParent);
    delete reusable;
}

TEST(Panel, AnItemDeletedBehindThePanelsBackIsSkipped)
{
    auto panel = MakePanel(Qt::Horizontal, QSizeF(100, 20), 0, QMargins(),
                           {{Panel::StretchPreferred, new QGraphicsVortWidget, false},
                            {Panel::StretchPreferred, new QGraphicsVortWidget, false}});
    delete panel->ItemAt(0);
    panel->UpdateLayout();
    EXPECT_EQ(panel->ItemAt(1)->geometry(), QRectF(0, 0, 100, 20));
    EXPECT_EQ(panel->SizeHintForWidth(100).width(), 100);
}

} // namespace
