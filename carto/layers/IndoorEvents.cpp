#include "carto/layers/IndoorEvents.h"

#include "carto/layers/IndoorData.h"
#include "carto/view/Carto.h"
#include "carto/view/Navigator.h"
#include "carto/view/ScreenCoordinates.h"

#include "engine/data/Map.h"
#include "engine/scene/CSceneViewPort.h"

#include <boost/make_shared.hpp>

namespace Carto {

IndoorEventProcessor::IndoorEventProcessor(const boost::shared_ptr<const CoverageDetector>& detector,
                                           const IndoorViewSource& source, const Point2d<int>& reference_point,
                                           float enter_scale, float leave_scale)
    : detector_(detector), source_(source), referencePoint_(reference_point), enterScale_(enter_scale),
      leaveScale_(leave_scale)
{
}

void IndoorEventProcessor::tell(const std::vector<boost::shared_ptr<IIndoorEventListener>>& listeners) const
{
    for (const auto& listener : listeners)
        listener->on_coverage_changed(results_);
}

void IndoorEventProcessor::evaluate()
{
    if (!attached_ || listeners_.empty())
        return;
    const float scale = source_.scale();
    if (waiting_) {
        if (!(scale < enterScale_))
            return;
        waiting_ = false;
    } else if (scale > leaveScale_) {
        results_.clear();
        waiting_ = true;
        if (!lastEmpty_) {
            lastEmpty_ = true;
            tell({listeners_.begin(), listeners_.end()});
        }
        return;
    }
    const VisibleArea ground = source_.ground();
    const Point2d<int> reference = source_.screen_to_map(referencePoint_);
    if (detector_)
        detector_->detect(ground, reference, results_);
    else
        results_.clear();
    if (lastEmpty_ && results_.empty())
        return;
    lastEmpty_ = results_.empty();
    tell({listeners_.begin(), listeners_.end()});
}

void IndoorEventProcessor::add_listener(const boost::shared_ptr<IIndoorEventListener>& listener)
{
    if (!attached_ || !listener)
        return;
    const bool first = listeners_.empty();
    if (!listeners_.insert(listener).second)
        return;
    if (first) {
        lastEmpty_ = false;
        evaluate();
    } else if (!waiting_) {
        listener->on_coverage_changed(results_);
    }
}

void IndoorEventProcessor::remove_listener(const boost::shared_ptr<IIndoorEventListener>& listener)
{
    if (attached_)
        listeners_.erase(listener);
}

void IndoorEventProcessor::on_position_changed(const MapPosition&)
{
    evaluate();
}

void IndoorEventProcessor::on_viewport_deleted(Viewport*)
{
    if (!attached_)
        return;
    attached_ = false;
    listeners_.clear();
    detector_.reset();
    results_.clear();
    source_ = IndoorViewSource();
}

boost::shared_ptr<IIndoorEventProcessor> create_indoor_event_processor(Viewport* viewport,
                                                                       const Point2d<int>& reference_point,
                                                                       float enter_scale, float leave_scale)
{
    IndoorViewSource source;
    source.scale = [viewport] {
        const auto* map = viewport->map();
        return map ? map->getViewPort()->getScale() : 0.0f;
    };
    // The scene's ground area is in scene units; map units are 65536 to the scene unit.
    source.ground = [viewport] {
        VisibleArea area{};
        const auto* map = viewport->map();
        if (!map)
            return area;
        const auto& visible = map->getViewPort()->getVisibleArea();
        for (int i = 0; i < 4; ++i) {
            area.corners[i][0] = visible.corners[i].x * 65536.0f;
            area.corners[i][1] = visible.corners[i].y * 65536.0f;
        }
        const float bounds[4] = {visible.bounds.minX, visible.bounds.minY, visible.bounds.maxX, visible.bounds.maxY};
        for (int i = 0; i < 4; ++i)
            area.bounds[i] = bounds[i] * 65536.0f;
        return area;
    };
    source.screen_to_map = [viewport](const Point2d<int>& pixel) {
        return viewport->screen_coordinates().screen_to_map(pixel);
    };
    const auto data = viewport->carto() ? viewport->carto()->indoor_data() : boost::shared_ptr<const IndoorData>();
    const auto processor = boost::make_shared<IndoorEventProcessor>(
        data ? data->coverage_detector : boost::shared_ptr<const CoverageDetector>(), source, reference_point,
        enter_scale, leave_scale);
    const boost::weak_ptr<IndoorEventProcessor> weak = processor;
    viewport->navigator().add_position_listener([weak](const MapPosition& position) {
        if (const auto alive = weak.lock())
            alive->on_position_changed(position);
    });
    viewport->add_deletion_listener(processor);
    return processor;
}

} // namespace Carto
