#pragma once

#include "engine/data/LoadingTypes.h"
#include "engine/data/Trapezium.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <deque>
#include <mutex>
#include <set>
#include <vector>

namespace tme {
namespace tmrender {

class ISceneConstruction;

using ViewTrapezium = tmmath::trapezium<tmmath::hardfloat::real32_t>;

// The loader's side of a sublayer's tree: which leaves to load, which are loaded, which to drop.
// Called on the loader thread.
class ILoadingSublayer
{
public:
    virtual ~ILoadingSublayer() = default;
    // Tasks for the leaves the request needs that are not loaded yet.
    virtual std::deque<NodeLoadingTask> get_loading_tasks(const SublayerLoadingRequest& request) = 0;
    // Objects and leaves the walk reaches with *rect, or with the root's bounds when null.
    virtual std::uint32_t get_object_count(const tmmath::rect2i* rect) = 0;
    virtual std::uint32_t get_node_count(const tmmath::rect2i* rect) = 0;
    virtual void add_loaded_geometry(RTreeNode* leaf, const boost::shared_ptr<ISceneConstruction>& geometry) = 0;
    // Unloads the loaded leaves that none of the rectangles meets.
    virtual void purge_loaded_geometry(const std::vector<tmmath::rect2i>& rects) = 0;
    virtual void purge_loaded_geometry() = 0;
};

// The drawing side of a sublayer's tree: the leaves in a view. Called on the map view's thread.
class ISublayerGeometrySource
{
public:
    virtual ~ISublayerGeometrySource() = default;
    virtual void get_nodes(const ViewTrapezium* view, std::vector<const RTreeNode*>& out) = 0;
    virtual void get_loaded_nodes(const ViewTrapezium* view, std::vector<const RTreeNode*>& out) = 0;
};

// Whether two integer rectangles meet; touching edges and corners count.
inline bool rects_intersect(const tmmath::rect2i& a, const tmmath::rect2i& b)
{
    return a.minX <= b.maxX && a.minY <= b.maxY && a.maxX >= b.minX && a.maxY >= b.minY;
}
tmmath::rect2i node_bounds(const RTreeNode& node);

// Calls the visitor once for every leaf meeting at least one rectangle, depth first, without
// descending into nodes that meet none. No lock.
void visit_leaves(RTreeNode* root, const boost::function<void(RTreeNode*)>& visitor,
                  const std::vector<tmmath::rect2i>& rects);
// The same with *rect, or the root's own bounds when rect is null.
void visit_leaves(RTreeNode* root, const boost::function<void(RTreeNode*)>& visitor, const tmmath::rect2i* rect);
// One task (default plan) per unloaded leaf the rectangles reach, in walk order. Reads each
// leaf's loaded flag under its guard.
std::deque<NodeLoadingTask> make_node_loading_tasks(RTreeNode* root, const std::vector<tmmath::rect2i>& rects,
                                                    const SublayerId& id);
std::vector<RTreeNode*> collect_leaves(RTreeNode* root, const tmmath::rect2i* rect);
void collect_leaves_in_trapezium(RTreeNode* root, const ViewTrapezium* view, std::vector<const RTreeNode*>& out);
// The trapezium's bounding box rounded half away from zero; values beyond the 32-bit range
// saturate and a NaN gives 0.
tmmath::rect2i trapezium_bound_rect(const ViewTrapezium& view);
bool trapezium_meets_rect(const ViewTrapezium& view, const tmmath::rect2i& bounds);
// Whether q lies in the triangle (a, b, c), edges included; a degenerate triangle holds the
// points of its line (a != b), of its line b-c (a == b), or its one point.
bool point_in_triangle(const tmmath::vector2r& q, const tmmath::vector2r& a, const tmmath::vector2r& b,
                       const tmmath::vector2r& c);
// A float rounded half away from zero to a 32-bit integer, saturating; NaN gives 0.
std::int32_t round_to_int32(float value);

// The walk, the view tests and the counts of a sublayer's tree; the loaded bookkeeping is the
// derived kinds'. Lock order: the tree mutex, then a leaf's guard.
class SublayerSharedRTree : public ILoadingSublayer, public ISublayerGeometrySource
{
public:
    SublayerSharedRTree(const SublayerId& id, const boost::shared_ptr<RTreeNode>& root);
    ~SublayerSharedRTree() override;

    const SublayerId& sublayer_id() const { return id_; }

    // No lock: links, bounds and counts never change.
    std::uint32_t get_object_count(const tmmath::rect2i* rect) override;
    std::uint32_t get_node_count(const tmmath::rect2i* rect) override;
    void get_nodes(const ViewTrapezium* view, std::vector<const RTreeNode*>& out) override;

protected:
    std::mutex treeMutex_; // guards the derived kinds' bookkeeping
    SublayerId id_;
    boost::shared_ptr<RTreeNode> root_;
};

// The tree of an ordinary sublayer: loads by view rectangles and keeps the set of loaded leaves.
class SublayerSharedRTreeWithOrdinals : public SublayerSharedRTree
{
public:
    SublayerSharedRTreeWithOrdinals(const SublayerId& id, const boost::shared_ptr<RTreeNode>& root);

    std::deque<NodeLoadingTask> get_loading_tasks(const SublayerLoadingRequest& request) override;
    void add_loaded_geometry(RTreeNode* leaf, const boost::shared_ptr<ISceneConstruction>& geometry) override;
    void purge_loaded_geometry(const std::vector<tmmath::rect2i>& rects) override;
    void purge_loaded_geometry() override;
    void get_loaded_nodes(const ViewTrapezium* view, std::vector<const RTreeNode*>& out) override;

private:
    void unload(RTreeNode* leaf);

    std::set<RTreeNode*> loaded_; // guarded by treeMutex_
};

// Sets or clears a leaf's loaded state under its guard; the previous geometry is released while
// the guard is held.
void set_leaf_loaded(RTreeNode* leaf, bool loaded, const boost::shared_ptr<ISceneConstruction>& geometry);
bool is_leaf_loaded(const RTreeNode* leaf);
// The leaf's loaded geometry, read under its guard; empty when none.
boost::shared_ptr<ISceneConstruction> leaf_geometry(const RTreeNode* leaf);

} // namespace tmrender
} // namespace tme
