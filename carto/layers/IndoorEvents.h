#pragma once

#include "carto/layers/CoverageDetector.h"
#include "carto/view/MapPosition.h"
#include "carto/view/Viewport.h"

#include <boost/function.hpp>
#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/unordered_set.hpp>

#include <vector>

namespace Carto {

// Told which buildings with indoor plans the view covers.
class IIndoorEventListener
{
public:
    virtual ~IIndoorEventListener() = default;
    virtual void on_coverage_changed(const std::vector<BuildingCoverage>& coverage) = 0;
};

class IIndoorEventProcessor : boost::noncopyable
{
public:
    virtual ~IIndoorEventProcessor() = default;
    // A listener already there is not added twice; the first one is told the current state, a
    // later one the current list when the processor is active.
    virtual void add_listener(const boost::shared_ptr<IIndoorEventListener>& listener) = 0;
    virtual void remove_listener(const boost::shared_ptr<IIndoorEventListener>& listener) = 0;
};

// What the processor reads of its viewport: the scene's scale, its visible ground area in map
// units, and the map point under a pixel.
struct IndoorViewSource
{
    boost::function<float()> scale;
    boost::function<VisibleArea()> ground;
    boost::function<Point2d<int>(const Point2d<int>&)> screen_to_map;
};

// Follows one viewport's positions: once the scale falls below `enter_scale` it measures, after
// every move, which buildings the view covers and tells its listeners (an empty list once), until
// the scale rises above `leave_scale`. Inert once its viewport is gone. Map view thread only.
class IndoorEventProcessor : public IIndoorEventProcessor, public IViewportDeletionListener
{
public:
    IndoorEventProcessor(const boost::shared_ptr<const CoverageDetector>& detector, const IndoorViewSource& source,
                         const Point2d<int>& reference_point, float enter_scale, float leave_scale);
    void add_listener(const boost::shared_ptr<IIndoorEventListener>& listener) override;
    void remove_listener(const boost::shared_ptr<IIndoorEventListener>& listener) override;
    void on_position_changed(const MapPosition& position);
    void on_viewport_deleted(Viewport* viewport) override;

private:
    void evaluate();
    void tell(const std::vector<boost::shared_ptr<IIndoorEventListener>>& listeners) const;

    boost::shared_ptr<const CoverageDetector> detector_;
    IndoorViewSource source_;
    std::vector<BuildingCoverage> results_;
    boost::unordered_set<boost::shared_ptr<IIndoorEventListener>> listeners_;
    Point2d<int> referencePoint_;
    bool attached_ = true;
    float enterScale_;
    float leaveScale_;
    bool waiting_ = true;
    bool lastEmpty_ = false;
};

// A processor over the viewport's scene and the facade's indoor buildings, kept alive by the
// viewport until it goes; `reference_point` is in screen pixels.
boost::shared_ptr<IIndoorEventProcessor> create_indoor_event_processor(Viewport* viewport,
                                                                       const Point2d<int>& reference_point,
                                                                       float enter_scale, float leave_scale);

} // namespace Carto
