#include "engine/data/SublayerRTree.h"

#include "engine/construction/RTreeNode.h"
#include "engine/construction/SceneConstruction.h"

#include <boost/bind/bind.hpp>

#include <cmath>
#include <limits>
#include <utility>

namespace tme {
namespace tmrender {

namespace {

// Holds a leaf's guard, when it has one, for the scope.
class LeafGuard
{
public:
    explicit LeafGuard(const RTreeNode* leaf) : lock_(leaf->lock())
    {
        if (lock_)
            lock_->lock();
    }
    ~LeafGuard()
    {
        if (lock_)
            lock_->unlock();
    }
    LeafGuard(const LeafGuard&) = delete;
    LeafGuard& operator=(const LeafGuard&) = delete;

private:
    unicore::mutex* lock_;
};

void add_node_loading_task(RTreeNode* leaf, const SublayerId& id, std::deque<NodeLoadingTask>& tasks)
{
    if (!is_leaf_loaded(leaf))
        tasks.emplace_back(id.data_source, id.sublayer, leaf);
}

void collect_node(RTreeNode* leaf, std::vector<RTreeNode*>& out)
{
    out.push_back(leaf);
}

void count_node(RTreeNode*, std::uint32_t* total)
{
    ++*total;
}

void count_node_objects(RTreeNode* leaf, std::uint32_t* total)
{
    *total += leaf->leafData() ? leaf->leafData()->object_count : 0;
}

void collect_node_in_trapezium(RTreeNode* leaf, const ViewTrapezium* view, std::vector<const RTreeNode*>& out)
{
    if (trapezium_meets_rect(*view, node_bounds(*leaf)))
        out.push_back(leaf);
}

using Point = tmmath::vector2r;

float side_value(const Point& q, const Point& u, const Point& v)
{
    return (q.x - u.x) * (v.y - u.y) - (q.y - u.y) * (v.x - u.x);
}

} // namespace

bool point_in_triangle(const Point& q, const Point& a, const Point& b, const Point& c)
{
    const float e1 = side_value(q, a, b);
    if (e1 != 0.0f) {
        const float e2 = side_value(q, b, c);
        const float e3 = side_value(q, c, a);
        return (e1 > 0.0f && e2 >= 0.0f && e3 >= 0.0f) || (e1 < 0.0f && e2 <= 0.0f && e3 <= 0.0f);
    }
    if (a != b)
        return true;
    if (b != c)
        return side_value(q, b, c) == 0.0f;
    return q == a;
}

namespace {

bool segments_cross(const Point& p, const Point& pEnd, const Point& r, const Point& rEnd)
{
    const Point d{pEnd.x - p.x, pEnd.y - p.y};
    const Point e{rEnd.x - r.x, rEnd.y - r.y};
    float det = d.x * e.y - d.y * e.x;
    if (det == 0.0f)
        return false;
    float t = (r.x - p.x) * e.y - (r.y - p.y) * e.x;
    float u = (r.x - p.x) * d.y - (r.y - p.y) * d.x;
    if (det < 0.0f) {
        det = -det;
        t = -t;
        u = -u;
    }
    return t >= 0.0f && t <= det && u >= 0.0f && u <= det;
}

} // namespace

tmmath::rect2i node_bounds(const RTreeNode& node)
{
    return {node.minX(), node.minY(), node.maxX(), node.maxY()};
}

void visit_leaves(RTreeNode* root, const boost::function<void(RTreeNode*)>& visitor,
                  const std::vector<tmmath::rect2i>& rects)
{
    if (!root || rects.empty())
        return;
    std::deque<std::pair<RTreeNode*, std::size_t>> stack;
    RTreeNode* current = root;
    std::size_t start = 0;
    while (current) {
        const tmmath::rect2i bounds = node_bounds(*current);
        std::size_t i = start;
        while (i < rects.size() && !rects_intersect(rects[i], bounds))
            ++i;
        if (i < rects.size()) {
            if (current->firstChild()) {
                stack.emplace_back(current, i);
                current = current->firstChild();
                start = i;
                continue;
            }
            visitor(current);
        }
        // Advance to the next sibling, climbing until one has it; the root's own chain is not walked.
        RTreeNode* next = current != root ? current->nextSibling() : nullptr;
        while (!next && !stack.empty()) {
            RTreeNode* popped = stack.back().first;
            stack.pop_back();
            next = popped != root ? popped->nextSibling() : nullptr;
        }
        current = next;
        start = stack.empty() ? 0 : stack.back().second;
    }
}

void visit_leaves(RTreeNode* root, const boost::function<void(RTreeNode*)>& visitor, const tmmath::rect2i* rect)
{
    if (!root)
        return;
    visit_leaves(root, visitor, std::vector<tmmath::rect2i>{rect ? *rect : node_bounds(*root)});
}

std::deque<NodeLoadingTask> make_node_loading_tasks(RTreeNode* root, const std::vector<tmmath::rect2i>& rects,
                                                    const SublayerId& id)
{
    std::deque<NodeLoadingTask> tasks;
    if (root)
        visit_leaves(root, boost::bind(&add_node_loading_task, boost::placeholders::_1, boost::cref(id), boost::ref(tasks)),
                     rects);
    return tasks;
}

std::vector<RTreeNode*> collect_leaves(RTreeNode* root, const tmmath::rect2i* rect)
{
    std::vector<RTreeNode*> out;
    visit_leaves(root, boost::bind(&collect_node, boost::placeholders::_1, boost::ref(out)), rect);
    return out;
}

void collect_leaves_in_trapezium(RTreeNode* root, const ViewTrapezium* view, std::vector<const RTreeNode*>& out)
{
    out.clear();
    if (!root || !view)
        return;
    const tmmath::rect2i box = trapezium_bound_rect(*view);
    visit_leaves(root, boost::bind(&collect_node_in_trapezium, boost::placeholders::_1, view, boost::ref(out)), &box);
}

std::int32_t round_to_int32(float value)
{
    if (std::isnan(value))
        return 0;
    const double rounded = value >= 0.0f ? std::trunc(double(value) + 0.5) : std::trunc(double(value) - 0.5);
    if (rounded >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (rounded <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

tmmath::rect2i trapezium_bound_rect(const ViewTrapezium& view)
{
    return {round_to_int32(view.bounds.minX), round_to_int32(view.bounds.minY), round_to_int32(view.bounds.maxX),
            round_to_int32(view.bounds.maxY)};
}

bool trapezium_meets_rect(const ViewTrapezium& view, const tmmath::rect2i& bounds)
{
    const float x0 = static_cast<float>(bounds.minX), y0 = static_cast<float>(bounds.minY);
    const float x1 = static_cast<float>(bounds.maxX), y1 = static_cast<float>(bounds.maxY);
    if (x1 < view.bounds.minX || y1 < view.bounds.minY || x0 > view.bounds.maxX || y0 > view.bounds.maxY)
        return false;
    const Point* c = view.corners;
    if (x0 <= c[0].x && c[0].x <= x1 && y0 <= c[0].y && c[0].y <= y1)
        return true;
    const Point q{x0, y0};
    if (point_in_triangle(q, c[0], c[1], c[2]) || point_in_triangle(q, c[1], c[2], c[3]))
        return true;
    const Point sides[4][2] = {{c[0], c[1]}, {c[1], c[3]}, {c[3], c[2]}, {c[2], c[0]}};
    const Point box[4][2] = {{{x0, y0}, {x0, y1}}, {{x0, y1}, {x1, y1}}, {{x1, y1}, {x1, y0}}, {{x1, y0}, {x0, y0}}};
    for (const auto& side : sides)
        for (const auto& edge : box)
            if (segments_cross(side[0], side[1], edge[0], edge[1]))
                return true;
    return false;
}

void set_leaf_loaded(RTreeNode* leaf, bool loaded, const boost::shared_ptr<ISceneConstruction>& geometry)
{
    RTreeLeafData* data = leaf->leafData();
    if (!data)
        return;
    LeafGuard guard(leaf);
    data->loaded = loaded;
    data->content = geometry; // the previous geometry goes while the guard is held
}

bool is_leaf_loaded(const RTreeNode* leaf)
{
    const RTreeLeafData* data = leaf->leafData();
    if (!data)
        return false;
    LeafGuard guard(leaf);
    return data->loaded;
}

boost::shared_ptr<ISceneConstruction> leaf_geometry(const RTreeNode* leaf)
{
    const RTreeLeafData* data = leaf->leafData();
    if (!data)
        return {};
    LeafGuard guard(leaf);
    return boost::static_pointer_cast<ISceneConstruction>(data->content);
}

SublayerSharedRTree::SublayerSharedRTree(const SublayerId& id, const boost::shared_ptr<RTreeNode>& root)
    : id_(id), root_(root)
{
}

SublayerSharedRTree::~SublayerSharedRTree() = default;

std::uint32_t SublayerSharedRTree::get_object_count(const tmmath::rect2i* rect)
{
    std::uint32_t total = 0;
    visit_leaves(root_.get(), boost::bind(&count_node_objects, boost::placeholders::_1, &total), rect);
    return total;
}

std::uint32_t SublayerSharedRTree::get_node_count(const tmmath::rect2i* rect)
{
    std::uint32_t total = 0;
    visit_leaves(root_.get(), boost::bind(&count_node, boost::placeholders::_1, &total), rect);
    return total;
}

void SublayerSharedRTree::get_nodes(const ViewTrapezium* view, std::vector<const RTreeNode*>& out)
{
    collect_leaves_in_trapezium(root_.get(), view, out);
}

SublayerSharedRTreeWithOrdinals::SublayerSharedRTreeWithOrdinals(const SublayerId& id,
                                                                 const boost::shared_ptr<RTreeNode>& root)
    : SublayerSharedRTree(id, root)
{
}

std::deque<NodeLoadingTask> SublayerSharedRTreeWithOrdinals::get_loading_tasks(const SublayerLoadingRequest& request)
{
    std::lock_guard<std::mutex> lock(treeMutex_);
    return make_node_loading_tasks(root_.get(), request.view_rects, id_);
}

void SublayerSharedRTreeWithOrdinals::add_loaded_geometry(RTreeNode* leaf,
                                                          const boost::shared_ptr<ISceneConstruction>& geometry)
{
    std::lock_guard<std::mutex> lock(treeMutex_);
    set_leaf_loaded(leaf, true, geometry);
    loaded_.insert(leaf);
}

void SublayerSharedRTreeWithOrdinals::unload(RTreeNode* leaf)
{
    set_leaf_loaded(leaf, false, {});
}

void SublayerSharedRTreeWithOrdinals::purge_loaded_geometry(const std::vector<tmmath::rect2i>& rects)
{
    std::lock_guard<std::mutex> lock(treeMutex_);
    for (auto it = loaded_.begin(); it != loaded_.end();) {
        const tmmath::rect2i bounds = node_bounds(**it);
        bool kept = false;
        for (const tmmath::rect2i& rect : rects)
            if (rects_intersect(rect, bounds)) {
                kept = true;
                break;
            }
        if (kept) {
            ++it;
            continue;
        }
        unload(*it);
        it = loaded_.erase(it);
    }
}

void SublayerSharedRTreeWithOrdinals::purge_loaded_geometry()
{
    std::lock_guard<std::mutex> lock(treeMutex_);
    for (RTreeNode* leaf : loaded_)
        unload(leaf);
    loaded_.clear();
}

void SublayerSharedRTreeWithOrdinals::get_loaded_nodes(const ViewTrapezium* view, std::vector<const RTreeNode*>& out)
{
    out.clear();
    std::lock_guard<std::mutex> lock(treeMutex_);
    if (!view)
        return;
    for (RTreeNode* leaf : loaded_)
        if (trapezium_meets_rect(*view, node_bounds(*leaf)))
            out.push_back(leaf);
}

} // namespace tmrender
} // namespace tme
