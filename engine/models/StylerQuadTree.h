#pragma once

#include "engine/io/tmMath.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tme {
namespace tmrender {

class ISceneNode;

// The visible area as four corners in strip order (the outline runs P0, P1, P3, P2) and their
// bounding rectangle.
struct SViewTrapezium
{
    tmmath::vector2r corners[4];
    tmmath::rect2r bounds;
};

// Whether `p` lies in the trapezium (its two triangles P0 P1 P2 and P1 P2 P3, borders included),
// first tested against the bounding rectangle unless `skipBounds`.
bool pointInTrapezium(const SViewTrapezium& view, const tmmath::vector2r& p, bool skipBounds = false);

// A quadtree of the scene nodes a styler manages, each under a reference point (the lower-left
// corner of its bounding rectangle when it was added). Every cell keeps the bounds of its nodes;
// updateVisibility shows or hides whole cells against the view by the nodes' hidden bit (2).
// A node is held once: a second add is ignored. A leaf whose nodes cannot be separated (their
// points fall into one child) grows beyond its 128 nodes instead of splitting. The nodes, the
// view, the point map and the bounds function are the styler's; the tree holds none of them.
// One thread at a time.
class StylerQuadTree
{
public:
    using PointMap = std::unordered_map<const ISceneNode*, tmmath::vector2r>;
    // The current bounding rectangle of a node (empty when it has none).
    using BoundRect = std::function<tmmath::rect2r(ISceneNode&)>;
    enum Mode : std::int32_t { Shown = 0, PartlyShown = 1, Hidden = 2 };
    static const std::uint32_t kLeafCapacity = 128;
    static const std::uint32_t kHiddenBit = 2;

    StylerQuadTree(const tmmath::rect2r& region, const SViewTrapezium* view, PointMap* pointMap, const BoundRect* bounds);
    ~StylerQuadTree();
    StylerQuadTree(const StylerQuadTree&) = delete;
    StylerQuadTree& operator=(const StylerQuadTree&) = delete;

    void addNode(ISceneNode* node);
    // Unregisters the node and clears its hidden bit; nothing for a node not registered.
    void removeNode(ISceneNode* node);
    // Shows the cells that meet the view and hides the others, from this cell down.
    void updateVisibility();
    bool isLeaf() const { return !children[0]; }

    tmmath::rect2r region;
    tmmath::rect2r cellBounds;
    std::unique_ptr<StylerQuadTree> children[4]; // upper-right, upper-left, lower-left, lower-right
    std::vector<ISceneNode*> nodes;
    std::uint32_t count = 0;
    std::int32_t mode = Shown;

private:
    void Insert(ISceneNode* node, const tmmath::rect2r& rect, const tmmath::vector2r& point);
    bool RemoveAt(ISceneNode* node, const tmmath::vector2r& point);
    // Splits a full leaf; false (nothing changed) when its nodes and `incoming` fall in one child.
    bool Split(const tmmath::vector2r& incoming);
    void SetMode(std::int32_t newMode);
    StylerQuadTree& ChildFor(const tmmath::vector2r& point);
    void Reset();
    bool MeetsView() const;
    tmmath::vector2r SplitPoint() const;

    const SViewTrapezium* view_;
    PointMap* pointMap_;
    const BoundRect* bounds_;
};

} // namespace tmrender
} // namespace tme
