// Any two rings through the overlap sweep and any segments through the exact routines: the
// shared area is never negative, segments meet symmetrically, split points lie strictly inside
// the first segment and squared distances are never negative.
#include "carto/geometry/GeometryRoutines.h"
#include "carto/geometry/OverlapAreaSweep.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdint>
#include <cstdlib>

namespace {

Carto::Ring ring(FuzzInput& in)
{
    Carto::Ring result(in.take<std::uint8_t>() % 12);
    for (auto& point : result)
        point = {in.take<std::int16_t>() * 3, in.take<std::int16_t>() * 3};
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const Carto::Ring a = ring(in), b = ring(in);
    Carto::OverlapAreaSweep sweep;
    if (sweep.overlap_area(a, b) < 0 || sweep.overlap_area(b, a) < 0)
        std::abort();

    const Carto::Segment2d<int> s1{{in.take<std::int16_t>(), in.take<std::int16_t>()},
                                   {in.take<std::int16_t>(), in.take<std::int16_t>()}};
    const Carto::Segment2d<int> s2{{in.take<std::int16_t>(), in.take<std::int16_t>()},
                                   {in.take<std::int16_t>(), in.take<std::int16_t>()}};
    if (Carto::segments_intersect(s1, s2) != Carto::segments_intersect(s2, s1))
        std::abort();
    for (const auto& p : Carto::segment_split_points(s1, s2))
        if (p == s1.a || p == s1.b)
            std::abort();
    const Carto::NearestPoint near = Carto::nearest_point_on_segment(s1, s2.a);
    if (near.squared_distance < 0)
        std::abort();
    return 0;
}
