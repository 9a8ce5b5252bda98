#include "carto/geometry/GeometryRoutines.h"

#include <algorithm>
#include <utility>

namespace Carto {

namespace {

using u128 = unsigned __int128;

u128 magnitude(const Huge& h)
{
    return (u128(h.high_) << 64) | h.low_;
}

void set_magnitude(Huge& h, u128 m)
{
    h.high_ = std::uint64_t(m >> 64);
    h.low_ = std::uint64_t(m);
}

std::uint64_t abs64(long long v)
{
    return v < 0 ? 0ULL - std::uint64_t(v) : std::uint64_t(v);
}

// A vector of coordinate differences.
struct Vec
{
    long long x, y;
};

Vec minus(const Point2d<int>& a, const Point2d<int>& b)
{
    return {difference(a.x, b.x), difference(a.y, b.y)};
}

long long cross(const Vec& d, const Vec& v)
{
    return wrapping_sub(d.x * v.y, d.y * v.x);
}

long long dot(const Vec& d, const Vec& v)
{
    return wrapping_add(d.x * v.x, d.y * v.y);
}

long long squared(const Vec& v)
{
    return dot(v, v);
}

bool on_segment(const Segment2d<int>& s, const Point2d<int>& p)
{
    const Vec d = minus(s.b, s.a);
    const Vec v = minus(p, s.a);
    if (cross(d, v) != 0)
        return false;
    const long long t = dot(d, v);
    return t >= 0 && t <= squared(d);
}

// Whether p lies in the closed bounding rectangle of the segment.
bool within_bounds(const Segment2d<int>& s, const Point2d<int>& p)
{
    return std::min(s.a.x, s.b.x) <= p.x && p.x <= std::max(s.a.x, s.b.x) && std::min(s.a.y, s.b.y) <= p.y &&
           p.y <= std::max(s.a.y, s.b.y);
}

// b - a as a direction of the integer routines, wrapping.
Point2d<int> direction(const Point2d<int>& a, const Point2d<int>& b)
{
    return {int(difference(b.x, a.x)), int(difference(b.y, a.y))};
}

int side(long long value)
{
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}

// n / d rounded half away from zero, for d != 0, held to the 32-bit range.
int rounded_coordinate(__int128 n, __int128 d)
{
    if (d < 0)
        n = -n, d = -d;
    const __int128 q = n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d));
    if (q > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (q < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(q);
}

} // namespace

Huge::HugeType(long long a, long long b)
{
    set_magnitude(*this, u128(abs64(a)) * abs64(b));
    negative_ = (a < 0) != (b < 0) && a != 0 && b != 0;
}

Huge& Huge::operator+=(const Huge& other)
{
    const u128 m = magnitude(*this), o = magnitude(other);
    const bool neg = negative(), otherNeg = other.negative();
    if (neg == otherNeg) {
        set_magnitude(*this, m + o);
        negative_ = neg;
    } else if (m >= o) {
        set_magnitude(*this, m - o);
        negative_ = neg;
    } else {
        set_magnitude(*this, o - m);
        negative_ = otherNeg;
    }
    return *this;
}

Huge& Huge::operator+=(long long value)
{
    return *this += Huge(value, 1);
}

long long Huge::operator/(long long divisor) const
{
    if (divisor == 0)
        return 0;
    const u128 q = magnitude(*this) / abs64(divisor);
    const long long quotient = (long long)(std::uint64_t(q));
    return negative() != (divisor < 0) ? -quotient : quotient;
}

Huge& Huge::shift_left()
{
    set_magnitude(*this, magnitude(*this) << 1);
    return *this;
}

Huge& Huge::shift_right()
{
    set_magnitude(*this, magnitude(*this) >> 1);
    return *this;
}

long long rounded_quotient(const Huge& n, long long d)
{
    if (d == 0)
        return 0;
    const u128 divisor = abs64(d);
    const u128 q = (((magnitude(n) << 1) + divisor) >> 1) / divisor;
    const long long quotient = (long long)(std::uint64_t(q));
    return n.negative() != (d < 0) ? -quotient : quotient;
}

long long rounded_quotient(long long n, long long d)
{
    return rounded_quotient(Huge(n, 1), d);
}

Point2d<int> intersect_lines(const Point2d<int>& p1, const Point2d<int>& d1, const Point2d<int>& p2,
                             const Point2d<int>& d2)
{
    // p1 + d1 * s with s = ((p2 - p1) x d2) / (d1 x d2), exact in 128 bits.
    const __int128 det = (__int128)d1.x * d2.y - (__int128)d1.y * d2.x;
    if (det == 0)
        return p1;
    const __int128 wx = (__int128)p2.x - p1.x, wy = (__int128)p2.y - p1.y;
    const __int128 num = wx * d2.y - wy * d2.x;
    return {rounded_coordinate((__int128)p1.x * det + d1.x * num, det),
            rounded_coordinate((__int128)p1.y * det + d1.y * num, det)};
}

NearestPoint nearest_point_on_segment(const Segment2d<int>& s, const Point2d<int>& p)
{
    const Vec d = minus(s.b, s.a);
    const Vec v = minus(p, s.a);
    if (s.a == s.b)
        return {s.b, squared(minus(p, s.b))};
    const long long t = dot(d, v);
    if (t <= 0)
        return {s.a, squared(v)};
    const long long l = squared(d);
    if (t >= l)
        return {s.b, squared(minus(p, s.b))};
    const long long c = cross(d, v);
    if (c == 0)
        return {p, 0};
    // The foot of the perpendicular, along (d.y, -d.x).
    const Point2d<int> normal{int(d.y), int(std::uint32_t(0) - std::uint32_t(d.x))};
    return {intersect_lines(s.a, direction(s.a, s.b), p, normal), rounded_square_quotient(c, l)};
}

bool point_on_segment(const Segment2d<int>& s, const Point2d<int>& p)
{
    return s.a == s.b ? p == s.a : on_segment(s, p);
}

bool segments_cross(const Segment2d<int>& s1, const Segment2d<int>& s2)
{
    if (s1.a == s1.b || s2.a == s2.b)
        return false;
    const Vec d1 = minus(s1.b, s1.a), d2 = minus(s2.b, s2.a);
    const int o1 = side(cross(d2, minus(s1.a, s2.a))), o2 = side(cross(d2, minus(s1.b, s2.a)));
    const int o3 = side(cross(d1, minus(s2.a, s1.a))), o4 = side(cross(d1, minus(s2.b, s1.a)));
    return o1 * o2 < 0 && o3 * o4 < 0;
}

bool segments_intersect(const Segment2d<int>& s1, const Segment2d<int>& s2)
{
    if (s1.a == s1.b)
        return point_on_segment(s2, s1.a);
    if (s2.a == s2.b)
        return on_segment(s1, s2.a);
    if (segments_cross(s1, s2))
        return true;
    return on_segment(s2, s1.a) || on_segment(s2, s1.b) || on_segment(s1, s2.a) || on_segment(s1, s2.b);
}

long long segments_squared_distance(const Segment2d<int>& s1, const Segment2d<int>& s2)
{
    if (segments_intersect(s1, s2))
        return 0;
    return std::min(std::min(segment_squared_distance(s1, s2.a), segment_squared_distance(s1, s2.b)),
                    std::min(segment_squared_distance(s2, s1.a), segment_squared_distance(s2, s1.b)));
}

bool offer_segment_pair(MinimumSearch& search, const Segment2d<int>& s1, const Segment2d<int>& s2)
{
    if (segments_cross(s1, s2)) {
        return search.offer(intersect_lines(s1.a, direction(s1.a, s1.b), s2.a, direction(s2.a, s2.b)), 0);
    }
    return search.offer(nearest_point_on_segment(s1, s2.a)) || search.offer(nearest_point_on_segment(s1, s2.b)) ||
           search.offer(s1.a, segment_squared_distance(s2, s1.a)) ||
           search.offer(s1.b, segment_squared_distance(s2, s1.b));
}

std::vector<Point2d<int>> segment_split_points(const Segment2d<int>& s1, const Segment2d<int>& s2)
{
    std::vector<Point2d<int>> result;
    const Point2d<int> c = s2.a, d = s2.b;
    // Outside the exact range a rounded point can fall off the segment: it splits nothing.
    auto inner = [&](const Point2d<int>& p) { return p != s1.a && p != s1.b && within_bounds(s1, p); };
    if (s1.a == s1.b)
        return result;
    if ((c == s1.a && d == s1.b) || (c == s1.b && d == s1.a))
        return result;
    if (c == d) {
        if (on_segment(s1, c) && inner(c))
            result.push_back(c);
        return result;
    }
    if (!segments_intersect(s1, s2))
        return result;
    const bool cOn = on_segment(s1, c), dOn = on_segment(s1, d);
    if (cOn && dOn) {
        Point2d<int> first = c, second = d;
        if (!(squared(minus(c, s1.a)) < squared(minus(d, s1.a))))
            std::swap(first, second);
        for (const Point2d<int>& p : {first, second})
            if (inner(p))
                result.push_back(p);
        return result;
    }
    if (cOn || dOn) {
        const Point2d<int> p = cOn ? c : d;
        if (inner(p))
            result.push_back(p);
        return result;
    }
    const Vec d1 = minus(s1.b, s1.a), d2 = minus(d, c);
    const int c1 = side(cross(d1, minus(c, s1.a))), c2 = side(cross(d1, minus(d, s1.a)));
    const int c3 = side(cross(d2, minus(s1.a, c))), c4 = side(cross(d2, minus(s1.b, c)));
    if (c1 * c2 < 0 && c3 * c4 < 0) {
        const Point2d<int> x = intersect_lines(s1.a, direction(s1.a, s1.b), c, direction(d, c));
        if (inner(x))
            result.push_back(x);
        return result;
    }
    NearestPoint best = nearest_point_on_segment(s1, c);
    const NearestPoint candidates[] = {nearest_point_on_segment(s1, d), {s1.a, nearest_point_on_segment(s2, s1.a).squared_distance},
                                       {s1.b, nearest_point_on_segment(s2, s1.b).squared_distance}};
    for (const NearestPoint& candidate : candidates)
        if (candidate.squared_distance < best.squared_distance)
            best = candidate;
    if (inner(best.point))
        result.push_back(best.point);
    return result;
}

} // namespace Carto
