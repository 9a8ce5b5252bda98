#pragma once

#include "carto/geometry/Types.h"

#include <cstdint>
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

// Whether p lies on the closed segment.
bool point_on_segment(const Segment2d<int>& s, const Point2d<int>& p);

// Whether the closed segments share a point; symmetric.
bool segments_intersect(const Segment2d<int>& s1, const Segment2d<int>& s2);

// The points strictly inside s1 at which s2 touches or crosses it, nearer to s1.a first.
std::vector<Point2d<int>> segment_split_points(const Segment2d<int>& s1, const Segment2d<int>& s2);

} // namespace Carto
