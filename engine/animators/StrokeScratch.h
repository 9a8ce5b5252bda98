#pragma once

#include "engine/io/tmMath.h"

#include <cstdint>
#include <vector>

namespace tme {

// Scratch output of one thread's strokes: the points, an index list and the two side lists of
// the outline; it only grows. Each stroker names its own `Owner`, so one kind of stroke never
// reuses the buffers of another.
template <class Owner>
struct StrokeScratch
{
    std::vector<tmmath::vector2r> points;
    std::vector<std::uint16_t> indices;
    std::vector<std::uint16_t> sideA;
    std::vector<std::uint16_t> sideB;

    // Empties the lists and makes room for a stroke over `pointCount` points.
    void reset(std::uint32_t pointCount)
    {
        points.clear();
        indices.clear();
        sideA.clear();
        sideB.clear();
        points.reserve(4u * pointCount);
        indices.reserve(4u * pointCount);
        sideA.reserve(2u * pointCount);
        sideB.reserve(2u * pointCount);
    }

    // This thread's scratch.
    static StrokeScratch& local()
    {
        static thread_local StrokeScratch scratch; // guarded: one per thread
        return scratch;
    }
};

} // namespace tme
