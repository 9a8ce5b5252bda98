#pragma once

#include "carto/geometry/Geometry.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Carto {

// The building each indoor layer's plans belong to, and the shape of each such building, in the
// order of the pairs.
struct IndoorData
{
    IndoorData(std::unordered_map<std::uint32_t, std::uint32_t> mapping,
               std::vector<std::pair<std::uint32_t, std::uint32_t>> objects, GeometryList geometries)
        : mapping(std::move(mapping)), objects(std::move(objects)), geometries(std::move(geometries))
    {
    }
    const std::unordered_map<std::uint32_t, std::uint32_t> mapping;
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> objects;
    const GeometryList geometries;
};

} // namespace Carto
