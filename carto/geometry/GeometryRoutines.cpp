#include "carto/geometry/GeometryRoutines.h"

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

long long cross(const Point2d<int>& d, const Point2d<int>& v)
{
    return (long long)d.x * v.y - (long long)d.y * v.x;
}

long long dot(const Point2d<int>& d, const Point2d<int>& v)
{
    return (long long)d.x * v.x + (long long)d.y * v.y;
}

Point2d<int> minus(const Point2d<int>& a, const Point2d<int>& b)
{
    return {a.x - b.x, a.y - b.y};
}

long long squared(const Point2d<int>& v)
{
    return dot(v, v);
}

bool on_segment(const Segment2d<int>& s, const Point2d<int>& p)
{
    const Point2d<int> d = minus(s.b, s.a);
    const Point2d<int> v = minus(p, s.a);
    if (cross(d, v) != 0)
        return false;
    const long long t = dot(d, v);
    return t >= 0 && t <= squared(d);
}

int side(long long value)
{
    return value > 0 ? 1 : value < 0 ? -1 : 0;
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
    if (cross(d1, d2) == 0)
        return p1;
    if (d1.x == 0) {
        if (d2.y == 0)
            return {p1.x, p2.y};
        Huge n((long long)d2.x, p2.y);
        n += Huge((long long)d2.y, (long long)p1.x - p2.x);
        return {p1.x, int(rounded_quotient(n, d2.x))};
    }
    if (d1.y != 0) {
        if (d2.x == 0 || d2.y == 0)
            return intersect_lines(p2, d2, p1, d1);
        const long long det = cross(d1, d2);
        const long long c1 = (long long)d1.y * p1.x - (long long)d1.x * p1.y;
        const long long c2 = (long long)d2.y * p2.x - (long long)d2.x * p2.y;
        Huge nx(d1.x, c2);
        nx += Huge(-(long long)d2.x, c1);
        Huge ny(d1.y, c2);
        ny += Huge(-(long long)d2.y, c1);
        return {int(rounded_quotient(nx, det)), int(rounded_quotient(ny, det))};
    }
    if (d2.x != 0) {
        Huge n((long long)d2.y, p2.x);
        n += Huge((long long)d2.x, (long long)p1.y - p2.y);
        return {int(rounded_quotient(n, d2.y)), p1.y};
    }
    return {p2.x, p1.y};
}

NearestPoint nearest_point_on_segment(const Segment2d<int>& s, const Point2d<int>& p)
{
    const Point2d<int> d = minus(s.b, s.a);
    const Point2d<int> v = minus(p, s.a);
    if (d.x == 0 && d.y == 0)
        return {s.a, squared(v)};
    const long long t = dot(d, v);
    if (t <= 0)
        return {s.a, squared(v)};
    if (t >= squared(d))
        return {s.b, squared(minus(p, s.b))};
    const long long c = cross(d, v);
    if (c == 0)
        return {p, 0};
    return {intersect_lines(s.a, d, p, {d.y, -d.x}), rounded_quotient(Huge(c, c), squared(d))};
}

bool point_on_segment(const Segment2d<int>& s, const Point2d<int>& p)
{
    return s.a == s.b ? p == s.a : on_segment(s, p);
}

bool segments_intersect(const Segment2d<int>& s1, const Segment2d<int>& s2)
{
    const bool point1 = s1.a == s1.b, point2 = s2.a == s2.b;
    if (point1 && point2)
        return s1.a == s2.a;
    if (point1)
        return on_segment(s2, s1.a);
    if (point2)
        return on_segment(s1, s2.a);
    const Point2d<int> d1 = minus(s1.b, s1.a), d2 = minus(s2.b, s2.a);
    const int c1 = side(cross(d1, minus(s2.a, s1.a))), c2 = side(cross(d1, minus(s2.b, s1.a)));
    const int c3 = side(cross(d2, minus(s1.a, s2.a))), c4 = side(cross(d2, minus(s1.b, s2.a)));
    if (c1 * c2 < 0 && c3 * c4 < 0)
        return true;
    return on_segment(s1, s2.a) || on_segment(s1, s2.b) || on_segment(s2, s1.a) || on_segment(s2, s1.b);
}

std::vector<Point2d<int>> segment_split_points(const Segment2d<int>& s1, const Segment2d<int>& s2)
{
    std::vector<Point2d<int>> result;
    const Point2d<int> c = s2.a, d = s2.b;
    auto inner = [&](const Point2d<int>& p) { return p != s1.a && p != s1.b; };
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
    const Point2d<int> d1 = minus(s1.b, s1.a), d2 = minus(d, c);
    const int c1 = side(cross(d1, minus(c, s1.a))), c2 = side(cross(d1, minus(d, s1.a)));
    const int c3 = side(cross(d2, minus(s1.a, c))), c4 = side(cross(d2, minus(s1.b, c)));
    if (c1 * c2 < 0 && c3 * c4 < 0) {
        const Point2d<int> x = intersect_lines(s1.a, d1, c, minus(c, d));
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
