#include "carto/view/Navigator.h"

#include "carto/input/IController.h"
#include "carto/view/IViewport.h"
#include "carto/view/ScreenCoordinates.h"

#include <boost/unordered_map.hpp>
#include <boost/unordered_set.hpp>

#include <vector>

namespace Carto {

namespace {

// The engine's code of a projection kind when it places the camera.
int engine_camera_kind(unsigned kind)
{
    return kind == 0 ? 1 : 0;
}

} // namespace

class Navigator::Impl
{
public:
    // The inputs of the last whole-map fit and its result (0: not computed).
    struct MaxScaleCache
    {
        Box<int> box{};
        float angle = 0;
        float max_scale = 0; // 0: not computed
        float dpi = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t kind = 1;
        float slope = 0;
    };

    IViewport* viewport;
    ScreenCoordinates* coordinates;
    unsigned projection_kind;
    float min_scale;
    boost::function<void()> update;
    MonotonicClock clock;
    boost::unordered_map<unsigned, PositionListener> listeners;
    unsigned next_listener_id = 0;
    boost::unordered_set<boost::shared_ptr<INavigatorEventProcessor>> processors;
    MapPosition current{0, 0, 0, 0.0f, 0.0f};
    boost::optional<MapPosition> pending;
    boost::shared_ptr<IController> controller;
    std::int64_t start_time = 0;
    bool moving = false;
    boost::shared_ptr<IMapPositionClipper> clipper;
    MaxScaleCache cache;

    Impl(IViewport* v, ScreenCoordinates* c, unsigned kind, float minScale, const boost::function<void()>& u,
         const MonotonicClock& clk)
        : viewport(v), coordinates(c), projection_kind(kind), min_scale(minScale), update(u), clock(clk)
    {
    }

    // A copy, so that a processor may add or remove processors while it is told.
    template <typename Call>
    void tell_processors(Call call)
    {
        const std::vector<boost::shared_ptr<INavigatorEventProcessor>> all(processors.begin(), processors.end());
        for (const auto& processor : all)
            call(*processor);
    }

    void set_moving(bool value)
    {
        if (moving == value)
            return;
        moving = value;
        viewport->set_motion_state(value ? 1 : 0);
    }

    void apply()
    {
        if (clipper)
            current = clipper->clip(current);
        const tme::tmrender::CameraPose pose = coordinates->camera_for(current);
        viewport->impl()->place_camera(pose, engine_camera_kind(projection_kind));
        const MapPosition told = current;
        std::vector<PositionListener> all;
        for (const auto& listener : listeners)
            all.push_back(listener.second);
        for (const PositionListener& listener : all)
            listener(told);
    }

    void stop()
    {
        if (controller) {
            controller.reset();
            start_time = 0;
            tell_processors([](INavigatorEventProcessor& p) { p.on_motion_stopped(); });
        }
        set_moving(false);
    }

    bool animate()
    {
        if (controller) {
            const boost::shared_ptr<IController> running = controller;
            const std::uint32_t duration = running->duration();
            std::uint32_t t = std::uint32_t(clock() - start_time);
            if (duration < t)
                t = duration;
            const MapPosition previous = current;
            current = running->position_at(t);
            tell_processors([t](INavigatorEventProcessor& p) { p.on_motion_step(t); });
            apply();
            if (t != duration)
                return true;
            if (moving && current != previous)
                return true;
            stop();
            return false;
        }
        if (pending) {
            current = *pending;
            pending.reset();
            apply();
        }
        return false;
    }
};

Navigator::Navigator(IViewport* viewport, ScreenCoordinates* coordinates, unsigned projectionKind, float minScale,
                     const boost::function<void()>& update, const MonotonicClock& clock)
    : impl_(new Impl(viewport, coordinates, projectionKind, minScale, update, clock))
{
}

Navigator::~Navigator() = default;

MapPosition Navigator::position() const
{
    return impl_->pending ? *impl_->pending : impl_->current;
}

void Navigator::set_position(const MapPosition& position, bool deferred)
{
    impl_->stop();
    if (deferred) {
        if (position == impl_->current)
            impl_->pending.reset();
        else
            impl_->pending = position;
    } else {
        impl_->current = position;
        impl_->apply();
    }
    impl_->update();
}

boost::shared_ptr<IController> Navigator::running_controller() const { return impl_->controller; }

void Navigator::start(const boost::shared_ptr<IController>& controller)
{
    impl_->start_time = impl_->clock();
    impl_->controller = controller;
    impl_->pending.reset();
    impl_->tell_processors([&controller](INavigatorEventProcessor& p) { p.on_motion_started(controller); });
    impl_->set_moving(controller && controller->is_animated());
    impl_->update();
}

void Navigator::stop()
{
    impl_->stop();
}

bool Navigator::animate()
{
    return impl_->animate();
}

ScaleToSlope Navigator::scale_to_slope(unsigned projectionKind) const
{
    return impl_->coordinates->scale_to_slope(projectionKind);
}

void Navigator::set_scale_to_slope(unsigned projectionKind, const ScaleToSlope& slope)
{
    impl_->coordinates->set_scale_to_slope(projectionKind, slope);
    if (impl_->controller) {
        impl_->animate();
        impl_->stop();
    } else {
        impl_->apply();
    }
}

float Navigator::max_scale()
{
    Impl::MaxScaleCache& cache = impl_->cache;
    const Box<int>& box = impl_->viewport->map_bounds();
    const float dpi = impl_->viewport->dpi();
    const Size<unsigned int>& size = impl_->viewport->size();
    const std::int32_t kind = impl_->viewport->projection_kind();
    const MapPosition at = position();
    const ScaleToSlope slope = impl_->coordinates->scale_to_slope(unsigned(kind));
    if (cache.max_scale != 0.0f && cache.angle == at.angle && cache.box == box && cache.dpi == dpi &&
        cache.width == std::int32_t(size.width) && cache.height == std::int32_t(size.height) && cache.kind == kind &&
        slope(cache.max_scale) == cache.slope)
        return cache.max_scale;
    cache.angle = at.angle;
    cache.box = box;
    cache.dpi = dpi;
    cache.width = std::int32_t(size.width);
    cache.height = std::int32_t(size.height);
    cache.kind = kind;
    cache.max_scale = impl_->coordinates->scale_to_show_box({0, 0, 0, 0.0f, at.angle}, box, Margins());
    cache.slope = slope(cache.max_scale);
    return cache.max_scale;
}

float Navigator::min_scale() const
{
    return impl_->min_scale;
}

unsigned Navigator::add_position_listener(const PositionListener& listener)
{
    unsigned id = impl_->next_listener_id;
    while (impl_->listeners.count(id)) {
        ++id;
        ++impl_->next_listener_id;
    }
    impl_->listeners[id] = listener;
    return id;
}

void Navigator::remove_position_listener(unsigned id)
{
    impl_->listeners.erase(id);
}

boost::shared_ptr<IMapPositionClipper> Navigator::position_clipper() const
{
    return impl_->clipper;
}

void Navigator::set_position_clipper(const boost::shared_ptr<IMapPositionClipper>& clipper)
{
    if (clipper == impl_->clipper)
        return;
    impl_->clipper = clipper;
    impl_->animate();
    impl_->stop();
    impl_->apply();
}

void Navigator::add_event_processor(const boost::shared_ptr<INavigatorEventProcessor>& processor)
{
    impl_->processors.insert(processor);
}

void Navigator::remove_event_processor(const boost::shared_ptr<INavigatorEventProcessor>& processor)
{
    impl_->processors.erase(processor);
}

void Navigator::set_projection_kind(unsigned kind)
{
    impl_->projection_kind = kind;
}

void Navigator::fit_whole_map()
{
    impl_->current.scale = max_scale();
    impl_->apply();
}

} // namespace Carto
