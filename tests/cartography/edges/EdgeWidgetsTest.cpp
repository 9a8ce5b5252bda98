#include "cartography/edges/CartoEdges.h"
#include "cartography/edges/EdgeWidgetsContainer.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// An edge widget of a fixed size, whatever it is asked.
class FixedEdgeWidget : public QGraphicsVortWidget
{
public:
    explicit FixedEdgeWidget(qreal w = 100, qreal h = 40) : fixed_(w, h) {}
    QSizeF SizeHintForHeight(int) const override { return fixed_; }
    QSizeF SizeHintForWidth(int) const override { return fixed_; }

private:
    QSizeF fixed_;
};

qreal XOf(QGraphicsWidget* w)
{
    return w->geometry().x();
}

TEST(CartoEdges, NothingBeforeInitialiseThenIdsCountAcrossEdges)
{
    Cartography::CartoEdges edges;
    FixedEdgeWidget orphan;
    EXPECT_EQ(edges.AddWidget(&orphan, 0, Qt::AlignLeft, 0), -1);
    EXPECT_EQ(edges.GetEdgeSize(0), QSize(-1, -1));
    EXPECT_EQ(edges.Register(static_cast<QGraphicsWidget*>(nullptr)), nullptr);
    edges.DeleteWidget(1); // nothing to do, no failure

    edges.Initialize();
    const int first = edges.AddWidget(new FixedEdgeWidget, 0, Qt::AlignLeft, 0);
    EXPECT_GT(first, 0);
    EXPECT_EQ(edges.AddWidget(new FixedEdgeWidget, 3, Qt::AlignTop, 0), first + 1);
    QGraphicsWidget plain; // not a themed widget: refused without taking an id
    EXPECT_EQ(edges.AddWidget(&plain, 1, Qt::AlignLeft, 0), -1);
    EXPECT_EQ(edges.AddWidget(nullptr, 1, Qt::AlignLeft, 0), -1);
    EXPECT_EQ(edges.AddWidget(new FixedEdgeWidget, 7, Qt::AlignTop, 0), first + 2);
}

TEST(EdgeWidgetsContainer, EdgeNumbersAndAlignmentGroups)
{
    Cartography::EdgeWidgetsContainer container;
    auto* left = new FixedEdgeWidget;
    container.AddWidget(left, 7, Qt::AlignTop, 0);
    EXPECT_EQ(left->parentItem(), container.GetBar(2));

    // A horizontal bar takes left, right and the centre; anything else joins the centre.
    Cartography::WidgetsBarHorizontal bar(nullptr, QStringLiteral("WidgetsBar_Test"));
    const struct
    {
        Qt::Alignment given;
        Qt::Alignment group;
    } cases[] = {{Qt::AlignLeft, Qt::AlignLeft},       {Qt::AlignRight, Qt::AlignRight},
                 {Qt::AlignCenter, Qt::AlignHCenter},  {Qt::AlignLeft | Qt::AlignTop, Qt::AlignHCenter},
                 {Qt::AlignBottom, Qt::AlignHCenter}};
    int id = 100;
    for (const auto& c : cases) {
        Qt::Alignment alignment = c.given;
        bar.AddWidget(new FixedEdgeWidget, ++id, alignment, 0);
        EXPECT_EQ(alignment, c.group) << int(c.given);
    }
    Cartography::WidgetsBarVertical side(nullptr, QStringLiteral("WidgetsBar_Side"));
    Qt::Alignment alignment = Qt::AlignLeft;
    side.AddWidget(new FixedEdgeWidget, ++id, alignment, 0);
    EXPECT_EQ(alignment, Qt::AlignVCenter);
}

struct BarFixture : ::testing::Test
{
    Cartography::WidgetsBarHorizontal bar{nullptr, QStringLiteral("WidgetsBar_Test")};
    int nextId = 0;

    BarFixture()
    {
        bar.resize(480, 60);
        bar.setMargins(QMargins(10, 0, 10, 0));
        bar.setSpacing(4);
    }
    FixedEdgeWidget* Add(Qt::Alignment alignment, int priority, qreal width = 100)
    {
        auto* widget = new FixedEdgeWidget(width);
        bar.AddWidget(widget, ++nextId, alignment, priority);
        return widget;
    }
};

TEST_F(BarFixture, ThreeGroupsShareTheFreeSpace)
{
    FixedEdgeWidget* l = Add(Qt::AlignLeft, 0);
    FixedEdgeWidget* c = Add(Qt::AlignHCenter, 0);
    FixedEdgeWidget* r = Add(Qt::AlignRight, 0);
    // Total 300, gap int((480 - 20 - 300) / 2) = 80.
    EXPECT_EQ(XOf(l), 10);
    EXPECT_EQ(XOf(c), 190);
    EXPECT_EQ(XOf(r), 370);
    EXPECT_EQ(l->geometry().y(), 10); // centred across the 60 px bar
}

TEST_F(BarFixture, HigherPriorityFirstAndLaterBeforeEqual)
{
    FixedEdgeWidget* a = Add(Qt::AlignLeft, 5);
    FixedEdgeWidget* b = Add(Qt::AlignLeft, 1);
    FixedEdgeWidget* c = Add(Qt::AlignLeft, 5);
    EXPECT_EQ(XOf(c), 10);
    EXPECT_EQ(XOf(a), 114);
    EXPECT_EQ(XOf(b), 218);
}

TEST_F(BarFixture, CrowdedBarDropsMarginsAndSpacing)
{
    FixedEdgeWidget* a = Add(Qt::AlignLeft, 0, 200);
    FixedEdgeWidget* b = Add(Qt::AlignLeft, 0, 200);
    FixedEdgeWidget* c = Add(Qt::AlignRight, 0, 70);
    // 474 measured with the spacing does not fit into 460: no margins, no spacing, and the gap
    // is half of what is left of the full width. The later of two equal priorities goes first.
    EXPECT_EQ(XOf(b), 0);
    EXPECT_EQ(XOf(a), 200);
    EXPECT_EQ(XOf(c), 404 + 3 + 3);
}

TEST_F(BarFixture, HiddenWidgetTakesNoSpaceUntilShown)
{
    FixedEdgeWidget* first = Add(Qt::AlignLeft, 2);
    FixedEdgeWidget* second = Add(Qt::AlignLeft, 1);
    first->hide();
    QCoreApplication::sendPostedEvents(&bar, QEvent::LayoutRequest);
    EXPECT_EQ(XOf(second), 10);
    first->show();
    QCoreApplication::sendPostedEvents(&bar, QEvent::LayoutRequest);
    EXPECT_EQ(XOf(second), 114);
}

TEST_F(BarFixture, DeleteReleasesOnceAndRelaysOut)
{
    FixedEdgeWidget* first = Add(Qt::AlignLeft, 2);
    FixedEdgeWidget* second = Add(Qt::AlignLeft, 1);
    QPointer<FixedEdgeWidget> gone = first;
    EXPECT_TRUE(bar.DeleteWidget(1));
    EXPECT_FALSE(bar.DeleteWidget(1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(XOf(second), 10);
}

TEST(EdgeWidgetsContainer, CornersGoToTheHigherBarPriority)
{
    Cartography::EdgeWidgetsContainer container;
    container.resize(480, 800);
    Cartography::WidgetsBar* top = container.GetBar(0);
    Cartography::WidgetsBar* left = container.GetBar(2);
    EXPECT_EQ(top->geometry(), QRectF(60, 0, 360, 60));
    EXPECT_EQ(left->geometry(), QRectF(0, 0, 60, 800));
    top->setZBarPriority(1);
    container.RelayoutBars();
    EXPECT_EQ(top->geometry(), QRectF(0, 0, 480, 60));
    EXPECT_EQ(left->geometry(), QRectF(0, 60, 60, 740));
    EXPECT_EQ(container.GetBar(3)->geometry(), QRectF(420, 60, 60, 740));
    // A hidden bar reports nothing but keeps its area.
    container.SetEdgeVisible(0, false);
    EXPECT_EQ(container.GetEdgeSize(0), QSize(0, 0));
    EXPECT_EQ(left->geometry(), QRectF(0, 60, 60, 740));
    EXPECT_EQ(container.GetEdgeSize(2), QSize(60, 740));
}

TEST(CartoEdges, SecondHostTakesTheContainerOver)
{
    Cartography::CartoEdges edges;
    edges.Initialize();
    QGraphicsWidget first, second;
    Cartography::EdgeWidgetsContainer* container = edges.Register(&first);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->parentItem(), &first);
    EXPECT_EQ(edges.Register(&second), container);
    EXPECT_EQ(container->parentItem(), &second);
    edges.Unregister(&first);
    EXPECT_EQ(container->parentItem(), &second);
    edges.Unregister(&second);
    EXPECT_EQ(container->parentItem(), nullptr);
    // The overflow menu reads the top bar's reach.
    container->resize(480, 800);
    EXPECT_EQ(edges.GetEdgeExtent(0), std::make_pair(0, 60));
}

} // namespace
