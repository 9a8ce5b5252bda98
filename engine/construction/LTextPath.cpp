#include "engine/construction/LTextPath.h"

#include "engine/data/SharedStream.h"

#include <cmath>

namespace QZPolyText {

namespace {

// Minus the mathematical angle of (vx, vy), truncated to whole degrees.
float angleOf(double vx, double vy)
{
    const double a = std::atan2(std::fabs(vy), std::fabs(vx)) * 180.0 / 3.141592653589793;
    double angle;
    if (vy >= 0)
        angle = vx >= 0 ? -a : a - 180.0;
    else
        angle = vx < 0 ? 180.0 - a : a;
    return float(std::trunc(angle));
}

// Finds the point X of `path` at distance r from C, searching from segment `segment` on, and
// the angle from C to X; the segment reached is written back.
template <typename Point>
Point stepAlong(const std::vector<Point>& path, const Point& C, double r, std::size_t& segment, float& angle)
{
    const std::size_t n = path.size();
    Point A = C;
    for (std::size_t i = segment; i < n; ++i) {
        const Point& Pi = path[i];
        const double cx = Pi.x - C.x, cy = Pi.y - C.y;
        if (cx * cx + cy * cy < r * r) {
            A = Pi;
            continue;
        }
        const double ex = Pi.x - A.x, ey = Pi.y - A.y;
        const bool majorY = std::fabs(ex) <= std::fabs(ey);
        const double eM = majorY ? ey : ex, em = majorY ? ex : ey;
        const double AM = majorY ? A.y : A.x, Am = majorY ? A.x : A.y;
        const double CM = majorY ? C.y : C.x, Cm = majorY ? C.x : C.y;
        const double PM = majorY ? Pi.y : Pi.x;
        const double k = eM != 0 ? em / eM : 0.0;
        const double aM = AM - CM, am = Am - Cm;
        const double sigma = AM < PM ? 1.0 : -1.0;
        const double D = 4 * ((1 + k * k) * r * r - (am - k * aM) * (am - k * aM));
        const double B = -2 * sigma * (aM + k * am);
        double q = 0;
        if (D >= 0) {
            const double t1 = (B - std::sqrt(D)) / (2 * (1 + k * k));
            if (t1 >= 0) {
                q = std::ceil(t1);
            } else {
                const double t2 = (B + std::sqrt(D)) / (2 * (1 + k * k));
                q = t2 >= 0 ? std::ceil(t2) : 0;
            }
        }
        if (q < r + 1) {
            const double XM = AM + sigma * q, Xm = Am + sigma * q * k;
            const Point X = majorY ? Point{Xm, XM} : Point{XM, Xm};
            segment = i;
            angle = angleOf(X.x - C.x, X.y - C.y);
            return X;
        }
    }
    segment = n;
    const double dx = path[n - 1].x - path[n - 2].x, dy = path[n - 1].y - path[n - 2].y;
    const double length = std::sqrt(dx * dx + dy * dy);
    angle = angleOf(dx, dy);
    if (!(length > 0))
        return C;
    return Point{C.x + dx * r / length, C.y + dy * r / length};
}

} // namespace

bool LTextPath::layoutText(const wchar_t* text, const tme::tmrender::SVectorStream& stream,
                           const std::vector<std::uint32_t>& indices, float scale, bool reversed,
                           const LDrawStyle& style)
{
    if (indices.empty())
        return false;
    std::vector<Point>& path = path_;
    path.clear();
    const std::size_t components = stream.components;
    for (std::uint32_t index : indices) {
        if (index >= stream.count || components < 2 || !stream.data)
            continue;
        const float* element = stream.data + std::size_t(index) * components;
        const Point p{double(element[0]) * double(scale), double(element[1]) * double(scale)};
        if (path.empty() || path.back().x != p.x || path.back().y != p.y)
            path.push_back(p);
    }
    placements.clear();
    charCounts.clear();
    rewind();
    // Stepping needs a segment: a line that shrinks to one point carries no text.
    if (path.size() < 2 || text == nullptr)
        return true;
    if (reversed) {
        reversePath(text, path, style);
        layoutAlongPath(text, reversed_, style);
    } else {
        layoutAlongPath(text, path, style);
    }
    rewind();
    return true;
}

void LTextPath::layoutAlongPath(const wchar_t* text, const std::vector<Point>& path, const LDrawStyle& style)
{
    placements.clear();
    charCounts.clear();
    if (*text == 0)
        return;
    std::vector<Point>& working = working_;
    working.assign(path.begin(), path.end());
    Point C = working[0];
    std::size_t segment = 1;
    double shift = 0;
    for (std::size_t j = 0; text[j] != 0; ++j) {
        float advance = 0, height = 0;
        style.getCharMetrics(text + j, 1, j == 0 ? 0u : unsigned(text[j - 1]), &advance, &height);
        if (text[j] == L'\n') {
            shift -= height;
            working.assign(path.begin(), path.end());
            if (path.size() == 2) {
                const double dx = path[1].x - path[0].x, dy = path[1].y - path[0].y;
                const double factor = shift / std::sqrt(dx * dx + dy * dy);
                for (Point& p : working) {
                    p.x += -dy * factor;
                    p.y += dx * factor;
                }
            }
            C = working[0];
            segment = 1;
        }
        const double r = double(advance) + 1;
        float angle = 0;
        const Point X = stepAlong(working, C, r, segment, angle);
        placements.push_back(Placement{float(C.x), float(C.y), float(r), height, angle});
        charCounts.push_back(1);
        C = X;
    }
}

void LTextPath::reversePath(const wchar_t* text, const std::vector<Point>& path, const LDrawStyle& style)
{
    Point C = path[0];
    std::size_t segment = 1;
    for (std::size_t j = 0; text[j] != 0; ++j) {
        float advance = 0, height = 0;
        style.getCharMetrics(text + j, 1, j == 0 ? 0u : unsigned(text[j - 1]), &advance, &height);
        if (text[j] == L'\n') {
            C = path[0];
            segment = 1;
        }
        float angle = 0;
        C = stepAlong(path, C, double(advance) + 1, segment, angle);
    }
    reversed_.clear();
    reversed_.push_back(Point{double(float(C.x)), double(float(C.y))});
    for (std::size_t i = segment; i > 0; --i)
        reversed_.push_back(path[i - 1]);
}

void LTextPath::rewind()
{
    cursor = 0;
    countCursor = 0;
    charIndex = 0;
}

bool LTextPath::nextGlyph(float& x, float& y, float& angle, std::int32_t& firstChar, std::int32_t& charCount)
{
    if (cursor >= placements.size() || countCursor >= charCounts.size())
        return false;
    const Placement& p = placements[cursor];
    x = p.x;
    y = p.y;
    angle = p.angle;
    firstChar = charIndex;
    charCount = charCounts[countCursor];
    ++cursor;
    ++countCursor;
    charIndex += charCount;
    return true;
}

} // namespace QZPolyText
