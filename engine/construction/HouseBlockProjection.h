#pragma once

#include "engine/construction/HouseBlockOutlines.h"
#include "engine/io/tmMath.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace tme {
namespace tml {
class IReadFile;
}
namespace tmrender {

class CView;
class ISceneViewPort;
class RTreeNode;
class ReferencesSection;
class SectionProvider;
class TreeSection;

// Told of each spatial-tree leaf the house-block projection takes its objects from, before the
// scene is read.
class IHouseBlockLeafVisitor
{
public:
    virtual ~IHouseBlockLeafVisitor() = default;
    virtual bool onLeaf(const RTreeNode& leaf) = 0;
};

// The leaves with objects of the house sublayers ("area_with_height") of a map data block, one at
// a time: sublayer records from the first, each tree depth first. Inner nodes are never given.
class HouseLeafWalk
{
public:
    using RootOf = std::function<boost::shared_ptr<RTreeNode>(std::uint32_t sublayer)>;

    // `rootOf` answers the tree of a sublayer index (null: none).
    HouseLeafWalk(boost::shared_ptr<ReferencesSection> references, RootOf rootOf);

    // The next leaf and its sublayer; false when the last house sublayer is done.
    bool next(const RTreeNode*& leaf, std::uint32_t& sublayer);
    // Back to the first record.
    void reset();

private:
    bool nextInSublayer(const RTreeNode*& leaf);

    boost::shared_ptr<ReferencesSection> references_;
    RootOf rootOf_;
    bool started_ = false;
    std::uint32_t sublayer_ = 0;
    boost::shared_ptr<RTreeNode> root_;
    RTreeNode* cursor_ = nullptr;
    std::vector<RTreeNode*> stack_;
};

// The ground a building object covers as the view's camera sees it: every face of its extruded
// house areas and model meshes carried along the camera rays down to the map plane. For each
// object it gives the whole outline and the part no building drawn after it covers. Objects are
// asked for by one key, or leaf by leaf for every object of the house sublayers; each `next`
// reads the view's scene and camera as they are then and recomputes everything. Runs on the
// thread that owns the view; the scene must not change meanwhile.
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
    // Every object of the house sublayers, one leaf a `next`: the original identifiers of a
    // leaf's objects are read from `file` (one reference held; the block's own file), then
    // `visitor` (required, not owned) hears of the leaf.
    CHouseBlockProjectionEnumerator(CView* view, const SectionProvider& provider, tml::IReadFile* file,
                                    IHouseBlockLeafVisitor* visitor);
    ~CHouseBlockProjectionEnumerator();
    CHouseBlockProjectionEnumerator(const CHouseBlockProjectionEnumerator&) = delete;
    CHouseBlockProjectionEnumerator& operator=(const CHouseBlockProjectionEnumerator&) = delete;

    // Clears `result`; false when the key was handed out already, or when no leaf is left.
    // Otherwise fills the outlines of the key or of the leaf's objects (none for objects without
    // a building in the scene) and answers true.
    bool next(ProjectionResult& result);
    // The key, or the first leaf, is handed out again by the next `next`.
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
