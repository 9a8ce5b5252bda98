// Frames of the software map widget at 854 × 480 over the large demo city, everything in view
// loaded: three still scales, then replayed camera paths of a pan, a pinch, a twist, wheel steps
// and a glide. Printed as figures (median and 95th percentile against the 16.7 ms of a frame at
// 60 Hz) with the view engine's share: the frame less its presenting, which is timed apart on
// the same frame size.

#include "bench_goal.h"

#include "DemoCityMap.h"

#include "carto/qt/CartoWidget.h"
#include "carto/view/Carto.h"
#include "carto/view/Navigator.h"
#include "engine/data/DataSourceManager.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Frames
{
    explicit Frames(CartoTest::DemoCityMap& city) : widget(city.widget_setup())
    {
        widget.resize(854, 480);
        image = QImage(854, 480, QImage::Format_RGB32);
        viewport = widget.viewport();
        const Carto::Box<int>& b = viewport->map_bounds();
        home = viewport->navigator().position();
        home.x = b.x1 / 2 + b.x2 / 2;
        home.y = b.y1 / 2 + b.y2 / 2;
    }

    // One paint of the widget, in milliseconds.
    double frame()
    {
        QPainter painter(&image);
        const auto start = std::chrono::steady_clock::now();
        widget.paint(&painter, nullptr, nullptr);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    // Puts the camera at `position` with everything in view loaded, then paints once untimed.
    void settle(const Carto::MapPosition& position)
    {
        viewport->navigator().set_position(position, false);
        Carto::ICartoPrivate& carto = *viewport->carto()->impl();
        frame();
        carto.data_source_manager().perform_synchronized_loading(carto.scene_of(*viewport));
        frame();
    }

    Carto::QCartoGraphicsWidget widget;
    QImage image;
    Carto::Viewport* viewport = nullptr;
    Carto::MapPosition home{};
};

void report(const char* what, std::vector<double> times, double presentMs)
{
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const double p95 = times[std::min(times.size() - 1, std::size_t(std::ceil(0.95 * double(times.size()))) - 1)];
    const double share = median > 0 ? std::max(0.0, 1.0 - presentMs / median) : 0.0;
    std::printf("figure frame %s: median %.2f ms, p95 %.2f ms (against 16.7 ms), view engine %.0f%% of the median\n",
                what, median, p95, 100 * share);
    std::fflush(stdout);
}

// Presenting one 860 × 486 frame into an 854 × 480 image.
double present_ms()
{
    std::vector<std::uint32_t> frame(860 * 486, 0xFF808080u);
    QImage target(854, 480, QImage::Format_RGB32);
    QPainter painter(&target);
    const double seconds = bench_goal::secondsPerCall([&] {
        Carto::draw_frame(painter, reinterpret_cast<const unsigned char*>(frame.data()), {860, 486}, {3, 3, 857, 483});
        return target.constBits();
    });
    return seconds * 1e3;
}

// A replayed camera path: one position per frame, loading as a user's device would (what the
// frame before asked for), each frame timed.
std::vector<double> replay(Frames& f, const std::function<Carto::MapPosition(int)>& at, int frames)
{
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        f.viewport->navigator().set_position(at(i), false);
        times.push_back(f.frame());
    }
    return times;
}

void BM_MapFrames(benchmark::State& state)
{
    static CartoTest::DemoCityMap city(demo_city::city_size::large);
    Frames f(city);
    for (auto _ : state)
        benchmark::DoNotOptimize(f.frame());
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    const double present = present_ms();
    std::printf("figure present of one frame: %.2f ms\n", present);

    const Carto::MapPosition home = f.home;
    for (float zoom : {1.0f, 4.0f, 16.0f}) {
        Carto::MapPosition still = home;
        still.scale = home.scale / zoom;
        f.settle(still);
        std::vector<double> times;
        for (int i = 0; i < 30; ++i)
            times.push_back(f.frame());
        char what[64];
        std::snprintf(what, sizeof what, "still at 1/%g of the whole map's scale", double(zoom));
        report(what, times, present);
    }

    Carto::MapPosition start = home;
    start.scale = home.scale / 16;
    const int span = int(start.scale * 0.5f); // map units the pan covers per frame, about
    f.settle(start);
    report("pan", replay(f, [&](int i) { auto p = start; p.x += i * span / 60; return p; }, 60), present);
    f.settle(start);
    report("pinch", replay(f, [&](int i) { auto p = start; p.scale = start.scale * std::pow(0.98f, float(i)); return p; }, 60), present);
    f.settle(start);
    report("twist", replay(f, [&](int i) { auto p = start; p.angle = start.angle + 0.02f * float(i); return p; }, 60), present);
    f.settle(start);
    // Wheel steps: ×2.25 in 300 ms, 18 frames a step, three steps in.
    report("wheel", replay(f, [&](int i) {
        auto p = start;
        p.scale = start.scale / std::pow(2.25f, float(i) / 18.0f);
        return p;
    }, 54), present);
    f.settle(start);
    // A glide: the pan's speed decaying over a second.
    report("glide", replay(f, [&](int i) {
        auto p = start;
        p.x += int(span * (1.0f - std::pow(0.95f, float(i))));
        return p;
    }, 60), present);
}
BENCHMARK(BM_MapFrames)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
