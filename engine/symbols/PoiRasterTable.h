#pragma once

#include "engine/data/SharedStream.h"
#include "engine/scene/CPoiWithTextMaterialSceneNode.h"
#include "engine/scene/ISurface.h"
#include "engine/style/RasterItems.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace tme {

// The icon of one object class of a POI-with-text symbol: its raster item, width on screen and
// reference scale.
struct ClassRaster
{
    std::uint16_t classId = 0;
    boost::shared_ptr<MapSymbol::RasterItem> raster;
    float width = 0;
    float referenceScale = 0;
};

// One raster of the table: the surface (its raster item, kept by the table, holds the count)
// and its hot spot.
struct RasterEntry
{
    tmrender::ISurface* surface = nullptr;
    tmmath::vector2r hotspot{0, 0};
};

// The icons of one class: width and reference scale, and each raster's pixel width mapped to
// its index in the table's entries (of equal widths the later raster wins).
struct RasterGroup
{
    float width = 0;
    float referenceScale = 0;
    std::map<std::uint32_t, std::uint32_t> sizeIndex;
};

// The icons of every class of a POI-with-text symbol in one list, indexed by class number and,
// within a class, by pixel width. Shared by the symbol and its nodes; filled once (the first
// fill wins, under a once-flag, so any thread may ask), unchanged afterwards except for the
// texture stream that the nodes fill. The same table is kept in the form the scene's
// icon-with-caption nodes read (`icons`), whose texture stream they make and share.
class PoiRasterTable
{
public:
    PoiRasterTable() = default;
    PoiRasterTable(const PoiRasterTable&) = delete;
    PoiRasterTable& operator=(const PoiRasterTable&) = delete;

    // Fills the table, on the first call only: the rasters of `raster` into the default group
    // (with `width` and `referenceScale`), then those of each class raster into a group of its
    // own, the first class raster of a number giving that number's group; a fresh, empty
    // texture stream; then `icons` from all of these. Keeps every raster item alive as long as
    // the table.
    void prepareRasterTable(const boost::shared_ptr<MapSymbol::RasterItem>& raster, float width,
                            float referenceScale, const std::vector<ClassRaster>& classRasters);
    // The group of the class number, or the default group for a number without one.
    const RasterGroup& groupOf(std::uint32_t classId) const;

    std::unordered_map<std::uint16_t, RasterGroup> classGroups;
    RasterGroup defaultGroup;
    std::vector<RasterEntry> entries;
    tmrender::StreamRef<tmrender::STextureStream> textureCoordinates;
    // The groups by class number as size entries and the entries as images (counted); its
    // texture stream starts as `textureCoordinates`.
    tmrender::SIconImageTable icons;

private:
    // Appends the rasters to the entries and indexes them in `group` from `index` on.
    void collectRasterEntries(const std::vector<MapSymbol::ProxyPtr>& rasters, RasterGroup& group,
                              std::uint32_t& index);
    void fillIconTable();

    std::once_flag filled_; // guards the one fill of every member
    std::vector<boost::shared_ptr<MapSymbol::RasterItem>> items_;
};

} // namespace tme
