// Cost of laying out a column of the widget toolkit: a vertical panel of 200 items resized
// between two widths, against Qt's own linear graphics layout placing the same items.
#include "bench/bench_goal.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"

#include <QApplication>
#include <QGraphicsLinearLayout>
#include <QGraphicsScene>

#include <memory>

namespace {

const int kItems = 200;
const int kWidths[2] = {480, 470};

int RowHeight(int i)
{
    return i % 2 ? 30 : 20;
}

// A row that is as tall as its index says, at any width.
class Row : public QGraphicsVortWidget
{
public:
    explicit Row(int height) : height_(height) {}
    QSizeF SizeHintForWidth(int width) const override { return QSizeF(width, height_); }
    QSizeF SizeHintForHeight(int height) const override { return QSizeF(100, height); }

private:
    int height_;
};

int ContentHeight()
{
    int total = 0;
    for (int i = 0; i < kItems; ++i)
        total += RowHeight(i);
    return total;
}

struct Ours
{
    Ours() : panel(new GraphicsPanelPrimitive(Qt::Vertical))
    {
        panel->setSpacing(0);
        for (int i = 0; i < kItems; ++i)
            panel->AddItem(new Row(RowHeight(i)), GraphicsPanelPrimitive::StretchMinimal);
        scene.addItem(panel);
    }
    int Step()
    {
        panel->resize(kWidths[step++ % 2], ContentHeight());
        return int(panel->ItemAt(kItems - 1)->geometry().bottom());
    }
    QGraphicsScene scene;
    GraphicsPanelPrimitive* panel;
    int step = 0;
};

struct Theirs
{
    Theirs() : widget(new QGraphicsWidget), layout(new QGraphicsLinearLayout(Qt::Vertical, widget))
    {
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < kItems; ++i) {
            auto* row = new QGraphicsWidget;
            row->setPreferredSize(100, RowHeight(i));
            row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            layout->addItem(row);
        }
        scene.addItem(widget);
    }
    int Step()
    {
        widget->resize(kWidths[step++ % 2], ContentHeight());
        layout->activate();
        return int(layout->itemAt(kItems - 1)->geometry().bottom());
    }
    QGraphicsScene scene;
    QGraphicsWidget* widget;
    QGraphicsLinearLayout* layout;
    int step = 0;
};

void BM_PanelLayout(benchmark::State& state)
{
    Ours ours;
    for (auto _ : state)
        benchmark::DoNotOptimize(ours.Step());
}
BENCHMARK(BM_PanelLayout)->Unit(benchmark::kMicrosecond);

void BM_LinearLayout(benchmark::State& state)
{
    Theirs theirs;
    for (auto _ : state)
        benchmark::DoNotOptimize(theirs.Step());
}
BENCHMARK(BM_LinearLayout)->Unit(benchmark::kMicrosecond);

void PanelGoal()
{
    Ours ours;
    Theirs theirs;
    bool same = true;
    for (int k = 0; k < 2; ++k) {
        ours.Step();
        theirs.Step();
        for (int i = 0; i < kItems; ++i) {
            const QRectF a = ours.panel->ItemAt(i)->geometry();
            const QRectF b = theirs.layout->itemAt(i)->geometry();
            same = same && a.top() == b.top() && a.height() == b.height() && a.width() == b.width();
        }
    }
    bench_goal::requireSame(same, "the panel and the linear layout place the rows alike");
    const auto [oursSeconds, theirsSeconds] =
        bench_goal::pairedSecondsPerCall([&ours] { return ours.Step(); }, [&theirs] { return theirs.Step(); });
    bench_goal::ratio("panel_layout_200_rows", "QGraphicsLinearLayout", oursSeconds / theirsSeconds,
                      bench_goal::Direction::AtMost, 1.0);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PanelGoal();
    return 0;
}
