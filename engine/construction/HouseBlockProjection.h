#pragma once

#include "engine/construction/HouseBlockOutlines.h"
#include "engine/io/tmMath.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace tme {
namespace tmrender {

class CView;
class ISceneViewPort;
class ReferencesSection;
class SectionProvider;

// The ground a building object covers as the view's camera sees it: every face of its extruded
// house areas and model meshes carried along the camera rays down to the map plane. For each
// object it gives the whole outline and the part no building drawn after it covers. One object
// is asked for by its key; each `next` reads the view's scene and camera as they are then and
// recomputes everything. Runs on the thread that owns the view; the scene must not change
// meanwhile.
class CHouseBlockProjectionEnumerator
{
public:
    // (layer + 1, object identifier), ordered by both, unsigned.
    struct ObjectKey
    {
        std::uint32_t layerKey = 0;
        std::uint32_t objectId = 0;
        bool operator<(const ObjectKey& other) const
        {
            return layerKey != other.layerKey ? layerKey < other.layerKey : objectId < other.objectId;
        }
        bool operator==(const ObjectKey& other) const
        {
            return layerKey == other.layerKey && objectId == other.objectId;
        }
    };
    // Polygons on the map plane: ring 0 the outer ring, then the kept holes.
    using Ring = std::vector<tmmath::vector2r>;
    using Outline = std::vector<std::vector<Ring>>;
    // Per object: (whole outline, visible outline).
    using ProjectionResult = std::map<ObjectKey, std::pair<Outline, Outline>>;

    // The smallest area of a hole that is kept, in 16.16 units squared: only slivers go.
    static constexpr double minHoleArea = 1000.0;

    // The object `key` of the view's scene; the sublayers are read from `provider`'s references.
    CHouseBlockProjectionEnumerator(CView* view, const SectionProvider& provider, const ObjectKey& key);
    // The same over the sublayer records of `references` (may be null: no house is found).
    CHouseBlockProjectionEnumerator(CView* view, boost::shared_ptr<ReferencesSection> references, const ObjectKey& key);
    ~CHouseBlockProjectionEnumerator();
    CHouseBlockProjectionEnumerator(const CHouseBlockProjectionEnumerator&) = delete;
    CHouseBlockProjectionEnumerator& operator=(const CHouseBlockProjectionEnumerator&) = delete;

    // Clears `result`; false when the key was handed out already. Otherwise fills the key's
    // outlines (nothing when no building of it is in the scene) and answers true.
    bool next(ProjectionResult& result);
    // The key is handed out again by the next `next`.
    void reset();

    // The polygons of `set` (16.16 screen coordinates) on the map plane of `viewport`, holes
    // below minHoleArea dropped; outer rings always kept.
    static Outline convertOutline(const HouseOutline& set, const ISceneViewPort& viewport);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace tmrender
} // namespace tme
