#include "carto/view/Painter.h"

#include "carto/input/Controllers.h"
#include "carto/view/MapCoordinates.h"
#include "carto/view/Navigator.h"
#include "carto/view/ScreenCoordinates.h"

#include "engine/scene/CSurfaceManager.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/CView.h"

#include "tests/carto/support/ViewDoubles.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace {

using CartoTest::position;

TEST(CartoPainter, PremultipliedBackground)
{
    const struct
    {
        Carto::Color color;
        Carto::Color premultiplied;
    } cases[] = {
        {0xFFFFFFFFu, 0xFFFFFFFFu},
        {0x00000000u, 0x00000000u},
        {0x80FF4000u, 0x80802000u}, // factor 129
        {0x7FFF0000u, 0x7F7F0000u}, // factor 127
    };
    for (const auto& c : cases)
        EXPECT_EQ(Carto::premultiply(c.color), c.premultiplied) << std::hex << c.color;
}

struct PainterFixture : ::testing::Test
{
    CartoTest::RecordingViewport viewport;
    CartoTest::ManualClock clock;
    Carto::ScreenCoordinates coordinates{position(0, 0, 5000), 800, 480, 0, 96.0f, 50.0f, Carto::g_mm_per_scene_unit,
                                         Carto::ScaleToSlope()};
    Carto::Navigator navigator{&viewport, &coordinates, 0, 100.0f, [] {}, [this] { return clock.now; }};
    boost::intrusive_ptr<tme::tmrender::CSurfaceManager> surfaces{new tme::tmrender::CSurfaceManager()};
    tme::tmrender::CView view{surfaces.get(), boost::shared_ptr<void>(), static_cast<tme::tmrender::IRender*>(nullptr)};
    bool wantsMore = false;
    int redraws = 0;
    Carto::Painter painter{&view, &navigator, [this] { return wantsMore; }, [this] { ++redraws; }};
};

TEST_F(PainterFixture, AsksForFramesOnlyWhileSomethingMoves)
{
    painter.paint();
    EXPECT_EQ(redraws, 0);
    wantsMore = true;
    painter.paint();
    EXPECT_EQ(redraws, 1);
    wantsMore = false;
    navigator.start(boost::make_shared<Carto::LinearNavigationController>(position(0, 0, 5000), position(100, 0, 5000), 100));
    clock.now += 10;
    painter.paint(); // the camera still moves
    EXPECT_EQ(redraws, 2);
    clock.now += 1000;
    painter.paint();
    painter.paint();
    EXPECT_EQ(redraws, 3);

    painter.set_background_color(0xFFFFFFFFu); // unchanged: no redraw
    EXPECT_EQ(redraws, 3);
    painter.set_background_color(0x80FF4000u);
    EXPECT_EQ(redraws, 4);
    EXPECT_EQ(painter.background_color(), 0x80FF4000u);
}

TEST(CartoPresenter, PassesTheFrameAndItsArea)
{
    CartoTest::RecordingViewport viewport;
    viewport.screen = {800, 480};
    const unsigned char* seen = reinterpret_cast<const unsigned char*>(1);
    Carto::Size<unsigned int> size{};
    Carto::Rect<unsigned int> rect{};
    Carto::Presenter presenter(&viewport, [&](const unsigned char* p, const Carto::Size<unsigned int>& s,
                                              const Carto::Rect<unsigned int>& r) {
        seen = p;
        size = s;
        rect = r;
    });
    tme::tmrender::CSysMemSurface frame(tme::tmrender::SF_ARGB8888, {806, 486}, 0u);
    presenter.present(&frame, {3, 3, 803, 483}, 0);
    EXPECT_EQ(seen, frame.lock());
    EXPECT_EQ(size, (Carto::Size<unsigned int>{806, 486}));
    EXPECT_EQ(rect, (Carto::Rect<unsigned int>{3, 3, 803, 483}));

    presenter.present(nullptr, {1, 2, 3, 4}, 0);
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(size, (Carto::Size<unsigned int>{0, 0}));
    EXPECT_EQ(rect, (Carto::Rect<unsigned int>{1, 2, 3, 4}));

    const unsigned char pixels[4] = {};
    presenter.present_pixels(pixels);
    EXPECT_EQ(size, (Carto::Size<unsigned int>{800, 480}));
    EXPECT_EQ(rect, (Carto::Rect<unsigned int>{0, 0, 800, 480})); // the whole frame
}

} // namespace
