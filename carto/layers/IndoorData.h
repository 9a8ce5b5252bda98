#pragma once

#include "carto/geometry/Geometry.h"
#include "carto/layers/CoverageDetector.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Carto {

// The building each indoor layer's plans belong to, and the shape of each such building, in the
// order of the pairs, with a coverage detector over those buildings (a building without a shape
// is never covered).
struct IndoorData
{
    IndoorData(std::unordered_map<std::uint32_t, std::uint32_t> mapping,
               std::vector<std::pair<std::uint32_t, std::uint32_t>> objects, GeometryList geometries)
        : mapping(std::move(mapping)), objects(std::move(objects)), geometries(std::move(geometries)),
          buildings(make_buildings(this->objects)),
          coverage_detector(boost::make_shared<CoverageDetector>(buildings, this->geometries))
    {
    }
    const std::unordered_map<std::uint32_t, std::uint32_t> mapping;
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> objects;
    const GeometryList geometries;
    // The buildings as (layer, object) ids, in the order of `objects`.
    const boost::shared_ptr<const std::vector<ComplexId>> buildings;
    const boost::shared_ptr<const CoverageDetector> coverage_detector;

private:
    static boost::shared_ptr<const std::vector<ComplexId>>
    make_buildings(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& objects)
    {
        auto list = boost::make_shared<std::vector<ComplexId>>();
        for (const auto& object : objects)
            list->push_back(ComplexId{object.first, object.second});
        return list;
    }
};

} // namespace Carto
