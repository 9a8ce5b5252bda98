#pragma once

#include "carto/geometry/Types.h"

#include "engine/scene/IIdentifyProcessor.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace tme {
namespace tmrender {
class CSceneViewPort;
class CView;
} // namespace tmrender
} // namespace tme

namespace Carto {

class ICarto;
class IObjectProxy;
class IViewport;

// The viewing cone of one kind of object: apex, unit direction, squared cosine of the half-angle.
using IdentifyRegion = tme::tmrender::SIdentifyShape;

// One identified object and the map point where it was hit (map units).
struct IdentifiedObject
{
    boost::shared_ptr<IObjectProxy> object;
    Point3d<int> point;
};

// The map view's base of identification processors: the facade, the tapped pixel, the radius in
// pixels and the viewing cone through the pixel. One identification at a time; GUI thread.
class AbstractIdentifyProcessor : public tme::tmrender::IIdentifyProcessor
{
public:
    // Starts an identification at the pixel with a radius in millimetres of screen; returns the
    // distance from the cone's apex to the tapped ground point.
    virtual float prepare(const Point2d<int>& pixel, IViewport& viewport, const tme::tmrender::CView& view,
                          float radius, const tme::tmrender::CSceneViewPort* sceneViewport);
    // The objects hit, best first, each once.
    virtual std::vector<IdentifiedObject> results() const = 0;

    tmmath::vector2i screen_point() const override;
    // Throws std::runtime_error for kinds other than rasters (0).
    float screen_radius(int kind) const override;
    float currentScale() const override { return scale_; }
    const tme::tmrender::ISceneViewPort* getViewPort() const override;

protected:
    const IdentifyRegion& cone() const { return cone_; }
    const boost::shared_ptr<ICarto>& context() const { return context_; }

private:
    boost::shared_ptr<ICarto> context_;
    const tme::tmrender::CSceneViewPort* sceneViewport_ = nullptr;
    Point2d<int> pixel_{0, 0};
    float radius_ = 0.0f;
    float scale_ = 0.0f;
    IdentifyRegion cone_{};
};

// The touch map's processor: one cone for every kind of node; hits ordered by the project they
// came from (in the order entered), their order within it, the ratio of distance to reference
// distance, then the reference distance. A hit whose sublayer has no layer, or whose index has no
// object, is skipped.
class MobileIdentifyProcessor : public AbstractIdentifyProcessor
{
public:
    float prepare(const Point2d<int>& pixel, IViewport& viewport, const tme::tmrender::CView& view, float radius,
                  const tme::tmrender::CSceneViewPort* sceneViewport) override;
    std::vector<IdentifiedObject> results() const override;

    // Always false: the walk goes on.
    bool add_hit(std::uint32_t objectIndex, std::uint32_t sublayer, IdentifyiedObjectType type,
                 const tmmath::vector3r& hitPoint, float distance, float referenceDistance) override;
    void enter_project(const std::wstring& name) override;
    const ShapeMap& regions() const override { return regions_; }

private:
    // Project rank, order within the project, distance ratio, reference distance, sequence.
    using Key = std::tuple<std::int32_t, std::int32_t, float, float, std::int32_t>;
    std::map<Key, IdentifiedObject> results_;
    std::wstring project_;
    std::int32_t projectRank_ = 0;
    std::int32_t order_ = 0;
    std::int32_t sequence_ = 0;
    ShapeMap regions_;
};

} // namespace Carto
