#pragma once

#include "carto/geometry/Types.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

// Exact integer decisions about points and segments of application geometry: 32-bit
// coordinates (every difference must fit 32 bits), 64-bit products, 128-bit products of those.
namespace Carto {

template <typename T>
struct Segment2d
{
    Point2d<T> a;
    Point2d<T> b;
};

template <typename T, bool Signed>
class HugeType;

// A signed 128-bit integer in sign and magnitude; both zeros are alike.
template <>
class HugeType<long long, true>
{
public:
    HugeType() = default;
    // The exact product.
    HugeType(long long a, long long b);

    HugeType& operator+=(long long value);
    HugeType& operator+=(const HugeType& other);
    // Truncated toward zero; the quotient must fit 63 bits. A zero divisor gives 0.
    long long operator/(long long divisor) const;
    HugeType& shift_left();
    HugeType& shift_right();
    bool negative() const { return negative_ && (high_ | low_) != 0; }

    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
    bool negative_ = false;
};

using Huge = HugeType<long long, true>;

// n / d rounded half away from zero; 0 for d = 0.
long long rounded_quotient(long long n, long long d);
long long rounded_quotient(const Huge& n, long long d);

// The answer of a distance search that found nothing to measure.
constexpr long long no_distance = std::numeric_limits<long long>::max();

// A coordinate difference: taken in 32 bits, wrapping, then widened.
inline long long difference(int a, int b)
{
    return std::int32_t(std::uint32_t(a) - std::uint32_t(b));
}

// Sums and differences of 64-bit products wrap instead of overflowing: they are exact while
// every coordinate difference fits 32 bits and is not -2^31.
inline long long wrapping_add(long long a, long long b)
{
    return (long long)(std::uint64_t(a) + std::uint64_t(b));
}
inline long long wrapping_sub(long long a, long long b)
{
    return (long long)(std::uint64_t(a) - std::uint64_t(b));
}

// Where the line through p1 along d1 meets the line through p2 along d2, each coordinate rounded.
// Parallel lines have no such point: p1 is returned.
Point2d<int> intersect_lines(const Point2d<int>& p1, const Point2d<int>& d1, const Point2d<int>& p2,
                             const Point2d<int>& d2);

// A point of one geometry nearest to another, the squared distance between them there and the
// height reported with it.
struct NearestPoint
{
    Point2d<int> point;
    long long squared_distance = 0;
    int z = 0;
};

// The point of the segment nearest to p (the rounded foot of the perpendicular inside it) and
// the squared distance, rounded, of the exact perpendicular.
NearestPoint nearest_point_on_segment(const Segment2d<int>& s, const Point2d<int>& p);

// c * c / l rounded half up, for l > 0.
inline long long rounded_square_quotient(long long c, long long l)
{
    const std::uint64_t m = c < 0 ? 0 - std::uint64_t(c) : std::uint64_t(c);
    if (m < (std::uint64_t(1) << 31))
        return (long long)((m * m + std::uint64_t(l) / 2) / std::uint64_t(l));
    return (long long)(((unsigned __int128)m * m + std::uint64_t(l) / 2) / std::uint64_t(l));
}

// The squared distance from p to the closed segment; a distance to the segment's line is
// rounded half up.
inline long long segment_squared_distance(const Segment2d<int>& s, const Point2d<int>& p)
{
    const long long vx = difference(p.x, s.a.x), vy = difference(p.y, s.a.y);
    if (s.a == s.b)
        return wrapping_add(vx * vx, vy * vy);
    const long long dx = difference(s.b.x, s.a.x), dy = difference(s.b.y, s.a.y);
    const long long t = wrapping_add(dx * vx, dy * vy);
    if (t <= 0)
        return wrapping_add(vx * vx, vy * vy);
    const long long l = wrapping_add(dx * dx, dy * dy);
    if (t >= l) {
        const long long wx = difference(p.x, s.b.x), wy = difference(p.y, s.b.y);
        return wrapping_add(wx * wx, wy * wy);
    }
    return rounded_square_quotient(wrapping_sub(dx * vy, dy * vx), l);
}

// A lower bound of every squared distance between points of the two segments' bounding
// rectangles: 0 when they overlap; no_distance when the gap is beyond 64 bits.
inline long long bounds_gap2(const Segment2d<int>& s, const Segment2d<int>& t)
{
    const auto gap = [](int a1, int a2, int b1, int b2) -> long long {
        const long long lo = std::min(a1, a2), hi = std::max(a1, a2), olo = std::min(b1, b2), ohi = std::max(b1, b2);
        return olo > hi ? olo - hi : lo > ohi ? lo - ohi : 0;
    };
    const long long dx = gap(s.a.x, s.b.x, t.a.x, t.b.x), dy = gap(s.a.y, s.b.y, t.a.y, t.b.y);
    const unsigned __int128 g = (unsigned __int128)dx * dx + (unsigned __int128)dy * dy;
    return g > (unsigned __int128)no_distance ? no_distance : (long long)g;
}


// Whether p lies on the closed segment.
bool point_on_segment(const Segment2d<int>& s, const Point2d<int>& p);

// Whether the closed segments share a point; symmetric.
bool segments_intersect(const Segment2d<int>& s1, const Segment2d<int>& s2);

// Whether the segments cross at one point strictly inside both.
bool segments_cross(const Segment2d<int>& s1, const Segment2d<int>& s2);

// The least squared distance between two closed segments: 0 when they share a point.
long long segments_squared_distance(const Segment2d<int>& s1, const Segment2d<int>& s2);

// A search for the least distance: a candidate replaces the best only when strictly nearer, so
// the first of equal candidates stays; the search is over once a candidate of distance 0 came.
struct MinimumSearch
{
    NearestPoint best{{0, 0}, no_distance, 0};
    bool done() const { return best.squared_distance == 0; }
    // True once the search is over.
    bool offer(const Point2d<int>& p, long long squared_distance)
    {
        if (squared_distance < best.squared_distance)
            best.point = p, best.squared_distance = squared_distance;
        return done();
    }
    bool offer(const NearestPoint& n) { return offer(n.point, n.squared_distance); }
};

// Offers the candidates for the point of s1 nearest to s2: their crossing point when they cross;
// otherwise the points of s1 nearest to s2's ends, then s1's own ends with their distances to s2.
// True once the search is over.
bool offer_segment_pair(MinimumSearch& search, const Segment2d<int>& s1, const Segment2d<int>& s2);

// The points strictly inside s1 at which s2 touches or crosses it, nearer to s1.a first.
std::vector<Point2d<int>> segment_split_points(const Segment2d<int>& s1, const Segment2d<int>& s2);

} // namespace Carto
