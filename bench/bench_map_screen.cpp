// Costs of the map screen against Qt doing the same: laying out an edge bar of six widgets in
// its three groups, resized between two widths (against Qt's linear graphics layout holding the
// same row with two stretches between the groups).
#include "bench/bench_goal.h"
#include "cartography/edges/WidgetsBar.h"

#include <QApplication>
#include <QGraphicsLinearLayout>
#include <QGraphicsScene>

#include <cmath>

namespace {

const int kWidths[2] = {480, 470};
const int kWidgetWidths[6] = {60, 40, 50, 50, 40, 60};
const int kSpacing = 4;
const int kMargin = 10;

// An edge widget of a fixed size.
class Button : public QGraphicsVortWidget
{
public:
    explicit Button(int width) : width_(width) {}
    QSizeF SizeHintForHeight(int height) const override { return QSizeF(width_, std::min(height, 40)); }

private:
    int width_;
};

struct Ours
{
    Ours() : bar(new Cartography::WidgetsBarHorizontal(nullptr, QStringLiteral("WidgetsBar_Bench")))
    {
        bar->setSpacing(kSpacing);
        bar->setMargins(QMargins(kMargin, 10, kMargin, 10));
        bar->resize(kWidths[0], 60);
        const Qt::Alignment groups[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        for (int i = 0; i < 6; ++i) {
            Qt::Alignment alignment = groups[i / 2];
            widgets[i] = new Button(kWidgetWidths[i]);
            // Equal priorities go before the earlier ones: add each group's second widget first.
            bar->AddWidget(widgets[i], i, alignment, i % 2 ? 1 : 2);
        }
        scene.addItem(bar);
    }
    int Step()
    {
        bar->resize(kWidths[step++ % 2], 60);
        return int(widgets[5]->geometry().right());
    }
    QGraphicsScene scene;
    Cartography::WidgetsBarHorizontal* bar;
    QGraphicsVortWidget* widgets[6];
    int step = 0;
};

struct Theirs
{
    Theirs() : widget(new QGraphicsWidget), layout(new QGraphicsLinearLayout(Qt::Horizontal, widget))
    {
        layout->setSpacing(kSpacing);
        layout->setContentsMargins(kMargin, 10, kMargin, 10);
        for (int i = 0; i < 6; ++i) {
            auto* item = new QGraphicsWidget;
            item->setPreferredSize(kWidgetWidths[i], 40);
            item->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            layout->addItem(item);
            items[i] = item;
            if (i == 1 || i == 3)
                layout->addStretch(1);
        }
        widget->resize(kWidths[0], 60);
        scene.addItem(widget);
    }
    int Step()
    {
        widget->resize(kWidths[step++ % 2], 60);
        layout->activate();
        return int(items[5]->geometry().right());
    }
    QGraphicsScene scene;
    QGraphicsWidget* widget;
    QGraphicsLinearLayout* layout;
    QGraphicsWidget* items[6];
    int step = 0;
};

void EdgeBarGoal()
{
    Ours ours;
    Theirs theirs;
    bool same = true;
    for (int k = 0; k < 2; ++k) {
        ours.Step();
        theirs.Step();
        for (int i = 0; i < 6; ++i) {
            const QRectF a = ours.widgets[i]->geometry();
            const QRectF b = theirs.items[i]->geometry();
            same = same && std::abs(a.left() - b.left()) <= 1 && a.width() == b.width();
        }
    }
    bench_goal::requireSame(same, "the bar and the linear layout place the row alike");
    const auto [oursSeconds, theirsSeconds] =
        bench_goal::pairedSecondsPerCall([&ours] { return ours.Step(); }, [&theirs] { return theirs.Step(); });
    bench_goal::ratio("edge_bar_relayout_6_widgets", "QGraphicsLinearLayout", oursSeconds / theirsSeconds,
                      bench_goal::Direction::AtMost, 0.5);
}

void BM_EdgeBar(benchmark::State& state)
{
    Ours ours;
    for (auto _ : state)
        benchmark::DoNotOptimize(ours.Step());
}
BENCHMARK(BM_EdgeBar)->Unit(benchmark::kMicrosecond);

void BM_EdgeBarLinearLayout(benchmark::State& state)
{
    Theirs theirs;
    for (auto _ : state)
        benchmark::DoNotOptimize(theirs.Step());
}
BENCHMARK(BM_EdgeBarLinearLayout)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    EdgeBarGoal();
    return 0;
}
