#pragma once

#include "carto/input/ToolManager.h"
#include "carto/view/IViewport.h"
#include "carto/view/Navigator.h"
#include "carto/view/MapCoordinates.h"
#include "carto/view/MapPosition.h"
#include "carto/view/ScreenCoordinates.h"

#include <boost/make_shared.hpp>

#include "engine/scene/CView.h"

#include <cstdint>
#include <vector>

namespace CartoTest {

// A clock the test moves by hand (milliseconds).
struct ManualClock
{
    std::int64_t now = 1000;
    std::int64_t operator()() const { return now; }
};

// A viewport that records where the navigator puts the camera and its motion state.
class RecordingViewport : public Carto::IViewport, public Carto::IViewportPrivate
{
public:
    Carto::Box<int> bounds{-100000, -50000, 0, 100000, 50000, 0};
    float density = 96.0f;
    Carto::Size<unsigned int> screen{800, 480};
    int kind = 0;
    std::vector<int> motionStates;
    std::vector<tme::tmrender::CameraPose> cameras;
    std::vector<int> cameraKinds;

    const Carto::Box<int>& map_bounds() const override { return bounds; }
    float dpi() const override { return density; }
    const Carto::Size<unsigned int>& size() const override { return screen; }
    int projection_kind() const override { return kind; }
    void set_motion_state(int state) override { motionStates.push_back(state); }
    Carto::IViewportPrivate* impl() override { return this; }
    // The tools' services: set by the tests that use them.
    Carto::IToolManager* tools = nullptr;
    Carto::INavigator* navigatorService = nullptr;
    Carto::IScreenCoordinates* coordinates = nullptr;
    Carto::IToolManager& tool_manager() override { return *tools; }
    Carto::INavigator& navigator() override { return *navigatorService; }
    Carto::IScreenCoordinates& screen_coordinates() override { return *coordinates; }
    boost::shared_ptr<Carto::ScreenCoordinates> create_screen_coordinates(const Carto::MapPosition& position,
                                                                          const Carto::Size<unsigned int>& size,
                                                                          int projectionKind, float dpi,
                                                                          const Carto::ScaleToSlope& slope) override
    {
        return boost::make_shared<Carto::ScreenCoordinates>(position, std::int32_t(size.width),
                                                            std::int32_t(size.height), unsigned(projectionKind), dpi,
                                                            50.0f, Carto::g_mm_per_scene_unit, slope);
    }
    boost::shared_ptr<Carto::ICarto> carto() const override { return {}; }
    // Identification records the pixel and radius asked for.
    std::vector<std::pair<Carto::Point2d<int>, float>> identified;
    void identify(Carto::AbstractIdentifyProcessor&, const Carto::Point2d<int>& pixel, float radius) override
    {
        identified.emplace_back(pixel, radius);
    }
    void place_camera(const tme::tmrender::CameraPose& camera, int engineKind) override
    {
        cameras.push_back(camera);
        cameraKinds.push_back(engineKind);
    }
};

// A recording viewport with a tool manager, an isometric 800 × 480 screen at 96 dpi and a
// navigator on a hand-moved clock, wired to each other.
struct ViewRig
{
    RecordingViewport viewport;
    ManualClock clock;
    Carto::ToolManager tools;
    Carto::ScreenCoordinates coordinates{{0, 0, 0, 5000.0f, 0.0f}, 800, 480, 0, 96.0f, 50.0f,
                                         Carto::g_mm_per_scene_unit, Carto::ScaleToSlope()};
    Carto::Navigator navigator{&viewport, &coordinates, 0, 100.0f, [] {}, [this] { return clock.now; }};

    ViewRig()
    {
        viewport.tools = &tools;
        viewport.navigatorService = &navigator;
        viewport.coordinates = &coordinates;
        coordinates.set_navigator(&navigator);
    }
};

inline Carto::MapPosition position(std::int32_t x, std::int32_t y, float scale, float angle = 0.0f, std::int32_t z = 0)
{
    return {x, y, z, scale, angle};
}

} // namespace CartoTest
