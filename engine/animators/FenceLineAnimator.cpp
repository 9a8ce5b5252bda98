#include "engine/animators/FenceLineAnimator.h"

#include <cmath>

namespace tme {

using tmmath::vector2r;

namespace {

// The walking state of one primitive's dash pattern.
struct DashWalker
{
    float width;
    float stretchedDash;
    float stretchedSpace;
    float nextToggle;
    bool inDash;
    std::vector<vector2r> points;
};

// Walks one segment; false when the pattern stopped advancing or the budget ran out.
bool walkFenceSegment(DashWalker& w, const PointSegment& segment, std::vector<vector2r>& vertices,
                      std::size_t vertexLimit)
{
    const vector2r p = segment.first;
    const vector2r q = segment.second;
    const float s = std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y));
    const vector2r u = s == 0.0f ? vector2r{0.0f, 0.0f} : vector2r{(q.x - p.x) / s, (q.y - p.y) / s};
    const std::size_t perPiece = w.width <= 0.0f ? 2 : 4;
    auto roomFor = [&](std::size_t recorded) { return vertices.size() + (recorded + 1) / 2 * perPiece <= vertexLimit; };
    auto at = [&](float t) { return vector2r{p.x + u.x * t, p.y + u.y * t}; };

    w.points.clear();
    const float margin = std::fmin(w.width, w.stretchedDash * 0.5f - 0.0001f);
    if (w.inDash) {
        if (margin <= w.nextToggle) {
            w.points.push_back(p);
        } else {
            w.nextToggle += w.stretchedSpace;
            w.inDash = false;
        }
    }
    bool advancing = true;
    while (w.nextToggle < s - margin) {
        if (!roomFor(w.points.size() + 1)) {
            advancing = false;
            break;
        }
        w.points.push_back(at(w.nextToggle));
        const float before = w.nextToggle;
        w.nextToggle += w.inDash ? w.stretchedSpace : w.stretchedDash;
        w.inDash = !w.inDash;
        if (w.nextToggle == before && w.inDash) { // neither a gap nor a dash moves the pattern on
            advancing = false;
            break;
        }
    }
    if (advancing && w.inDash) {
        if (w.nextToggle < s) {
            w.points.push_back(at(w.nextToggle));
            w.nextToggle += w.stretchedSpace;
            w.inDash = false;
        } else {
            w.points.push_back(q);
        }
    }
    w.nextToggle -= s;
    if (w.points.size() % 2 != 0)
        w.points.pop_back(); // a dash cut short by the budget
    if (!roomFor(w.points.size()))
        return false;

    if (w.width <= 0.0f) {
        vertices.insert(vertices.end(), w.points.begin(), w.points.end());
    } else {
        const vector2r h{u.y * w.width * 0.5f, -u.x * w.width * 0.5f};
        for (std::size_t i = 0; i + 1 < w.points.size(); i += 2) {
            const vector2r a = w.points[i];
            const vector2r b = w.points[i + 1];
            vertices.push_back({a.x + h.x, a.y + h.y});
            vertices.push_back({a.x - h.x, a.y - h.y});
            vertices.push_back({b.x - h.x, b.y - h.y});
            vertices.push_back({b.x + h.x, b.y + h.y});
        }
    }
    return advancing;
}

} // namespace

void appendFenceDashes(const std::vector<PointSegment>& segments, float width, float dashLength,
                       float spaceLength, std::vector<vector2r>& vertices, std::size_t vertexLimit)
{
    float length = 0.0f;
    for (const PointSegment& s : segments)
        length += std::sqrt((s.second.x - s.first.x) * (s.second.x - s.first.x) +
                            (s.second.y - s.first.y) * (s.second.y - s.first.y));
    const float period = dashLength + spaceLength;
    const float k = period == 0.0f ? 0.0f : 2.0f * std::round(length / period);
    DashWalker walker{width, tmmath::hardfloat::real32_t::Max, tmmath::hardfloat::real32_t::Max, 0.0f, true, {}};
    if (k > 0.0f && std::isfinite(k)) {
        walker.stretchedDash = dashLength * 2.0f * length / period / k;
        walker.stretchedSpace = spaceLength * 2.0f * length / period / k;
    }
    walker.nextToggle = walker.stretchedDash * 0.5f;
    for (const PointSegment& s : segments)
        if (!walkFenceSegment(walker, s, vertices, vertexLimit))
            return;
}

} // namespace tme
