#pragma once

#include "carto/geometry/Geometry.h"
#include "carto/layers/CoverageDetector.h"

#include "engine/data/PlanID.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Carto {

// Each building's plan levels, ascending and without repeats, by the building's plan id.
using IndoorLevelMap = std::unordered_map<tme::tmrender::BasePlanID, std::vector<std::int32_t>,
                                          tme::tmrender::BasePlanIDHash>;

// The buildings with indoor plans on at least one level, each building's levels and a coverage
// detector over the buildings, whose shapes are given in the buildings' order (a building without
// a shape is never covered). Immutable once made.
struct IndoorData
{
    IndoorData(IndoorLevelMap level_map, std::vector<ComplexId> building_list, GeometryList geometries)
        : buildings(boost::make_shared<const std::vector<ComplexId>>(std::move(building_list))),
          geometries(std::move(geometries)),
          coverage_detector(boost::make_shared<CoverageDetector>(buildings, this->geometries)),
          levelMap_(std::move(level_map))
    {
    }

    // The building's levels; none for a building without plans on any level.
    std::vector<std::int32_t> levels(const ComplexId& building) const
    {
        const auto found = levelMap_.find(tme::tmrender::BasePlanID(building.layer_id, building.object_id));
        return found == levelMap_.end() ? std::vector<std::int32_t>() : found->second;
    }
    const IndoorLevelMap& level_map() const { return levelMap_; }

    const boost::shared_ptr<const std::vector<ComplexId>> buildings;
    const GeometryList geometries;
    const boost::shared_ptr<const CoverageDetector> coverage_detector;

private:
    const IndoorLevelMap levelMap_;
};

} // namespace Carto
