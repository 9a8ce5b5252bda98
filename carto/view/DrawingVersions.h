#pragma once

#include <boost/optional.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/data/DeviceType.h"

namespace Carto {

// The output device of a drawing-version entry.
enum DeviceType : std::int32_t
{
    Screen = 0,
    Printer = 1,
};

// Device codes to the engine's and back; every code but the printer's is the screen.
tme::tmrender::DeviceType to_tme_device_type(std::int32_t device);
DeviceType to_carto_device_type(tme::tmrender::DeviceType device);

// Minimum then maximum scale.
struct ScaleRange
{
    float min = 0;
    float max = 0;
    bool operator==(const ScaleRange& other) const { return min == other.min && max == other.max; }
};

// A list of levels of detail; a level applies from its own minimum scale up to the next one's,
// the last up to `max_visible_scale` (0: no upper bound).
struct DrawingVersion
{
    struct Lod
    {
        std::wstring phase;
        std::wstring style;
        float min_visible_scale = 0;
        bool heavy_drawing = false;
    };
    float max_visible_scale = 0;
    std::vector<Lod> lods;
};

// How an object is drawn on one device; `identify_scales` is set exactly when it is identifiable.
struct DrawingVersionEntry
{
    boost::optional<DrawingVersion> drawing_version;
    boost::optional<DrawingVersion> selection_drawing_version;
    boost::optional<DrawingVersion> model_drawing_version;
    boost::optional<DrawingVersion> selection_model_drawing_version;
    boost::optional<ScaleRange> identify_scales;
};

struct DeviceTypeHash
{
    std::size_t operator()(DeviceType device) const { return std::hash<std::int32_t>()(device); }
};

// One entry per device; the group's name is the key it is stored under.
using DrawingVersionGroup = std::unordered_map<DeviceType, DrawingVersionEntry, DeviceTypeHash>;

} // namespace Carto
