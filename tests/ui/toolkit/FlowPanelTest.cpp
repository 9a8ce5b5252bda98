// The flow panel: items wrap onto new lines like words, the gaps between them are kept for
// painting, and measuring places nothing.

#include "ui/toolkit/primitives/GraphicsFlowPanelPrimitive.h"
#include "ui/toolkit/buttons/GraphicsFlowItemPrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include <QGraphicsScene>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A word of a fixed size at any width offered.
class Word : public QGraphicsVortWidget
{
public:
    Word(int width, int height) : size_(width, height) {}
    QSizeF SizeHintForWidth(int) const override { return size_; }
    QSizeF SizeHintForHeight(int) const override { return size_; }

private:
    QSizeF size_;
};

std::vector<QRectF> Placed(const std::vector<QGraphicsVortWidget*>& items)
{
    std::vector<QRectF> rects;
    for (QGraphicsVortWidget* item : items)
        rects.push_back(item->geometry());
    return rects;
}

TEST(FlowPanel, WrapsItemsOntoLinesAndKeepsTheGapsBetweenThem)
{
    struct Case
    {
        const char* name;
        int width, spacing;
        std::vector<QSize> words;
        std::vector<QRectF> expected;
        std::vector<QRectF> gaps;
        qreal height;
    };
    const Case cases[] = {
        {"two lines, the last gap of each line dropped", 101, 10,
         {{40, 20}, {40, 10}, {40, 15}},
         {QRectF(0, 0, 40, 20), QRectF(50, 0, 40, 10), QRectF(0, 30, 40, 15)},
         {QRectF(40, 0, 10, 20)}, 45},
        {"no spacing: no gaps, lines touch", 81, 0,
         {{40, 20}, {40, 20}, {40, 20}},
         {QRectF(0, 0, 40, 20), QRectF(40, 0, 40, 20), QRectF(0, 20, 40, 20)},
         {}, 40},
        {"a word wider than the panel stands alone, unclipped", 100, 10,
         {{30, 10}, {150, 10}, {30, 10}},
         {QRectF(0, 0, 30, 10), QRectF(0, 20, 150, 10), QRectF(0, 40, 30, 10)},
         {}, 50},
        {"a word that fits only without its trailing spacing wraps", 100, 10,
         {{40, 20}, {40, 10}},
         {QRectF(0, 0, 40, 20), QRectF(0, 30, 40, 10)},
         {}, 40},
        {"words of height 0 never wrap", 50, 10,
         {{40, 0}, {40, 0}},
         {QRectF(0, 0, 40, 0), QRectF(50, 0, 40, 0)},
         {}, 0},
    };
    for (const Case& c : cases) {
        GraphicsFlowPanelPrimitive panel;
        panel.setSpacing(c.spacing);
        std::vector<QGraphicsVortWidget*> items;
        for (const QSize& size : c.words) {
            items.push_back(new Word(size.width(), size.height()));
            panel.AddItem(items.back());
        }
        panel.resize(c.width, 200);
        EXPECT_EQ(Placed(items), c.expected) << c.name;
        EXPECT_EQ(std::vector<QRectF>(panel.Gaps().begin(), panel.Gaps().end()), c.gaps) << c.name;
        EXPECT_EQ(panel.SizeHintForWidth(c.width), QSizeF(c.width, c.height)) << c.name;
    }
}

TEST(FlowPanel, MeasuresWithoutPlacingAndSkipsHiddenItems)
{
    GraphicsFlowPanelPrimitive panel;
    panel.setMargins(QMargins(1, 2, 3, 4));
    EXPECT_EQ(panel.SizeHintForWidth(100), QSizeF(100, 6)) << "empty: the margins";
    auto* hidden = new Word(40, 40);
    panel.AddItem(hidden);
    hidden->hide();
    EXPECT_EQ(panel.SizeHintForWidth(100), QSizeF(100, 6)) << "all hidden: the margins";

    auto* a = new Word(40, 10);
    auto* b = new Word(40, 10);
    panel.InsertItem(99, a);   // beyond the end appends
    panel.InsertItem(-1, b);
    const QRectF before = a->geometry();
    EXPECT_EQ(panel.SizeHintForHeight(5), QSizeF(-1, 2 + 10 + 8 + 10 + 4)) << "unbounded: one word per line";
    EXPECT_EQ(a->geometry(), before) << "measuring sets no geometry";
}

TEST(FlowPanel, FlowItemsAreThemedUnderTheirOwnClassAndTakeThePanelsState)
{
    GraphicsFlowPanelPrimitive panel(QStringLiteral("card-paymentFlowPanel"));
    auto* item = new GraphicsFlowItemPrimitive(QStringLiteral("card-payment"), System::UIString(QStringLiteral("cash")));
    EXPECT_TRUE(item->inherits("GraphicsFlowItemPrimitive"));
    EXPECT_EQ(item->objectName(), QString("card-payment"));
    panel.AddItem(item);
    EXPECT_EQ(item->parentItem(), &panel);
    panel.SetFlag(QGraphicsVortWidget::FlagHighlighted, true);
    EXPECT_TRUE(item->isHighLighted());
}

} // namespace
