#include "engine/models/StylerQuadTree.h"

#include "engine/scene/ISceneNode.h"

#include <algorithm>

namespace tme {
namespace tmrender {

namespace {

const tmmath::rect2r kEmptyRect{tmmath::hardfloat::real32_t::Max, tmmath::hardfloat::real32_t::Max,
                                -tmmath::hardfloat::real32_t::Max, -tmmath::hardfloat::real32_t::Max};

void Widen(tmmath::rect2r& bounds, const tmmath::rect2r& rect)
{
    if (rect.isEmpty())
        return;
    bounds.minX = std::min(bounds.minX, rect.minX);
    bounds.minY = std::min(bounds.minY, rect.minY);
    bounds.maxX = std::max(bounds.maxX, rect.maxX);
    bounds.maxY = std::max(bounds.maxY, rect.maxY);
}

float Edge(const tmmath::vector2r& p, const tmmath::vector2r& a, const tmmath::vector2r& b)
{
    return (p.x - a.x) * (b.y - a.y) - (p.y - a.y) * (b.x - a.x);
}

bool Same(const tmmath::vector2r& a, const tmmath::vector2r& b)
{
    return a.x == b.x && a.y == b.y;
}

// Whether p lies in the triangle a b c by the edge signs; the degenerate cases as the styler has
// always answered them.
bool InTriangle(const tmmath::vector2r& p, const tmmath::vector2r& a, const tmmath::vector2r& b,
                const tmmath::vector2r& c)
{
    const float first = Edge(p, a, b);
    if (first > 0.0f)
        return Edge(p, b, c) >= 0.0f && Edge(p, c, a) >= 0.0f;
    if (first < 0.0f)
        return Edge(p, b, c) <= 0.0f && Edge(p, c, a) <= 0.0f;
    if (!Same(a, b))
        return true;
    if (!Same(b, c))
        return Edge(p, b, c) == 0.0f;
    return Same(p, a);
}

float Cross(const tmmath::vector2r& u, const tmmath::vector2r& v)
{
    return u.x * v.y - u.y * v.x;
}

// Crossing or touching segments meet; parallel ones never do.
bool SegmentsMeet(const tmmath::vector2r& a, const tmmath::vector2r& b, const tmmath::vector2r& c,
                  const tmmath::vector2r& d)
{
    const tmmath::vector2r ab{b.x - a.x, b.y - a.y};
    const tmmath::vector2r cd{d.x - c.x, d.y - c.y};
    const tmmath::vector2r ac{c.x - a.x, c.y - a.y};
    const float denominator = Cross(ab, cd);
    if (denominator == 0.0f)
        return false;
    const float t = Cross(ac, cd) / denominator;
    const float u = Cross(ac, ab) / denominator;
    return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

} // namespace

bool pointInTrapezium(const SViewTrapezium& view, const tmmath::vector2r& p, bool skipBounds)
{
    const tmmath::rect2r& r = view.bounds;
    if (!skipBounds && (p.x < r.minX || p.x > r.maxX || p.y < r.minY || p.y > r.maxY))
        return false;
    const tmmath::vector2r* q = view.corners;
    // The first triangle answers only "inside"; the second one decides.
    return InTriangle(p, q[0], q[1], q[2]) || InTriangle(p, q[1], q[2], q[3]);
}

StylerQuadTree::StylerQuadTree(const tmmath::rect2r& region, const SViewTrapezium* view, PointMap* pointMap,
                               const BoundRect* bounds)
    : region(region)
    , cellBounds(kEmptyRect)
    , view_(view)
    , pointMap_(pointMap)
    , bounds_(bounds)
{
}

StylerQuadTree::~StylerQuadTree() = default;

void StylerQuadTree::addNode(ISceneNode* node)
{
    if (!node || pointMap_->count(node))
        return;
    const tmmath::rect2r rect = (*bounds_)(*node);
    const tmmath::vector2r point{rect.minX, rect.minY};
    pointMap_->emplace(node, point);
    Insert(node, rect, point);
}

void StylerQuadTree::removeNode(ISceneNode* node)
{
    const auto found = pointMap_->find(node);
    if (found == pointMap_->end())
        return;
    const tmmath::vector2r point = found->second;
    pointMap_->erase(found);
    RemoveAt(node, point);
}

void StylerQuadTree::Insert(ISceneNode* node, const tmmath::rect2r& rect, const tmmath::vector2r& point)
{
    Widen(cellBounds, rect);
    if (mode == Hidden && count > 0 && MeetsView()) {
        if (isLeaf())
            SetMode(Shown);
        else
            mode = PartlyShown;
    }
    if (isLeaf() && (nodes.size() < kLeafCapacity || !Split(point))) {
        nodes.push_back(node);
        if (mode == Hidden)
            node->flags |= kHiddenBit;
        ++count;
        return;
    }
    ChildFor(point).Insert(node, rect, point);
    ++count;
}

tmmath::vector2r StylerQuadTree::SplitPoint() const
{
    double x = 0.0;
    double y = 0.0;
    for (ISceneNode* node : nodes) {
        const tmmath::vector2r& point = pointMap_->at(node);
        x += point.x;
        y += point.y;
    }
    const double n = double(nodes.size());
    return tmmath::vector2r{float(x / n), float(y / n)};
}

bool StylerQuadTree::Split(const tmmath::vector2r& incoming)
{
    const tmmath::vector2r mid = SplitPoint();
    const auto quadrant = [&mid](const tmmath::vector2r& p) { return (p.x < mid.x ? 1 : 0) + (p.y >= mid.y ? 0 : 2); };
    const int first = quadrant(incoming);
    bool separable = false;
    for (ISceneNode* node : nodes)
        separable = separable || quadrant(pointMap_->at(node)) != first;
    if (!separable)
        return false;
    const tmmath::rect2r& r = region;
    children[0].reset(new StylerQuadTree({mid.x, mid.y, r.maxX, r.maxY}, view_, pointMap_, bounds_));
    children[1].reset(new StylerQuadTree({r.minX, mid.y, mid.x, r.maxY}, view_, pointMap_, bounds_));
    children[2].reset(new StylerQuadTree({r.minX, r.minY, mid.x, mid.y}, view_, pointMap_, bounds_));
    children[3].reset(new StylerQuadTree({mid.x, r.minY, r.maxX, mid.y}, view_, pointMap_, bounds_));
    std::vector<ISceneNode*> moving;
    moving.swap(nodes);
    for (ISceneNode* node : moving)
        ChildFor(pointMap_->at(node)).Insert(node, (*bounds_)(*node), pointMap_->at(node));
    if (mode == Hidden)
        for (auto& child : children)
            child->SetMode(Hidden);
    else
        updateVisibility();
    return true;
}

StylerQuadTree& StylerQuadTree::ChildFor(const tmmath::vector2r& point)
{
    const tmmath::rect2r& split = children[0]->region; // its lower-left corner is the split point
    const bool left = point.x < split.minX;
    const bool upper = point.y >= split.minY;
    return *children[upper ? (left ? 1 : 0) : (left ? 2 : 3)];
}

bool StylerQuadTree::RemoveAt(ISceneNode* node, const tmmath::vector2r& point)
{
    bool found = false;
    if (isLeaf()) {
        cellBounds = kEmptyRect;
        for (std::size_t i = 0; i < nodes.size();) {
            if (nodes[i] == node && !found) {
                nodes[i] = nodes.back();
                nodes.pop_back();
                found = true;
                continue;
            }
            Widen(cellBounds, (*bounds_)(*nodes[i]));
            ++i;
        }
        if (found) {
            --count;
            node->flags &= ~kHiddenBit;
        }
        return found;
    }
    found = ChildFor(point).RemoveAt(node, point);
    if (!found)
        return false;
    if (--count == 0) {
        Reset();
        return true;
    }
    cellBounds = kEmptyRect;
    for (const auto& child : children)
        Widen(cellBounds, child->cellBounds);
    return true;
}

void StylerQuadTree::Reset()
{
    cellBounds = kEmptyRect;
    count = 0;
    mode = Shown;
    for (auto& child : children)
        child.reset();
}

void StylerQuadTree::SetMode(std::int32_t newMode)
{
    if (mode == newMode)
        return;
    if (isLeaf()) {
        for (ISceneNode* node : nodes) {
            if (newMode == Hidden)
                node->flags |= kHiddenBit;
            else
                node->flags &= ~kHiddenBit;
        }
    } else {
        for (auto& child : children)
            child->SetMode(newMode);
    }
    mode = newMode;
}

bool StylerQuadTree::MeetsView() const
{
    const tmmath::rect2r& b = cellBounds;
    const tmmath::rect2r& v = view_->bounds;
    if (b.maxX < v.minX || b.maxY < v.minY || b.minX > v.maxX || b.minY > v.maxY)
        return false;
    const tmmath::vector2r* q = view_->corners;
    if (q[0].x >= b.minX && q[0].x <= b.maxX && q[0].y >= b.minY && q[0].y <= b.maxY)
        return true;
    if (pointInTrapezium(*view_, tmmath::vector2r{b.minX, b.minY}, true))
        return true;
    const tmmath::vector2r box[4] = {{b.minX, b.minY}, {b.maxX, b.minY}, {b.maxX, b.maxY}, {b.minX, b.maxY}};
    const tmmath::vector2r outline[4] = {q[0], q[1], q[3], q[2]};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (SegmentsMeet(box[i], box[(i + 1) % 4], outline[j], outline[(j + 1) % 4]))
                return true;
    return false;
}

void StylerQuadTree::updateVisibility()
{
    if (count == 0) {
        SetMode(Shown);
        return;
    }
    if (!MeetsView()) {
        SetMode(Hidden);
        return;
    }
    if (isLeaf()) {
        SetMode(Shown);
        return;
    }
    const tmmath::rect2r& b = cellBounds;
    const tmmath::vector2r corners[4] = {{b.minX, b.minY}, {b.maxX, b.maxY}, {b.minX, b.maxY}, {b.maxX, b.minY}};
    bool inside = true;
    for (const tmmath::vector2r& corner : corners)
        inside = inside && pointInTrapezium(*view_, corner);
    if (inside) {
        SetMode(Shown);
        return;
    }
    mode = PartlyShown;
    for (auto& child : children)
        child->updateVisibility();
}

} // namespace tmrender
} // namespace tme
