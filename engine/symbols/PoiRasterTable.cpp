#include "engine/symbols/PoiRasterTable.h"

#include "engine/style/SurfaceProxy.h"

namespace tme {

void PoiRasterTable::prepareRasterTable(const boost::shared_ptr<MapSymbol::RasterItem>& raster, float width,
                                        float referenceScale, const std::vector<ClassRaster>& classRasters)
{
    std::call_once(filled_, [&] {
        std::size_t count = raster ? raster->rasters().size() : 0;
        for (const ClassRaster& classRaster : classRasters)
            count += classRaster.raster ? classRaster.raster->rasters().size() : 0;
        entries.reserve(count);

        std::uint32_t index = 0;
        defaultGroup.width = width;
        defaultGroup.referenceScale = referenceScale;
        if (raster) {
            items_.push_back(raster);
            collectRasterEntries(raster->rasters(), defaultGroup, index);
        }
        for (const ClassRaster& classRaster : classRasters) {
            RasterGroup group;
            group.width = classRaster.width;
            group.referenceScale = classRaster.referenceScale;
            if (classRaster.raster) {
                items_.push_back(classRaster.raster);
                collectRasterEntries(classRaster.raster->rasters(), group, index);
            }
            classGroups.emplace(classRaster.classId, std::move(group));
        }
        textureCoordinates.reset(new tmrender::STextureStream());
        fillIconTable();
    });
}

namespace {

tmrender::SIconSizeEntry icon_size_entry(const RasterGroup& group)
{
    tmrender::SIconSizeEntry entry;
    entry.size = group.width;
    entry.referenceScale = group.referenceScale;
    entry.sizeToIndex = group.sizeIndex;
    return entry;
}

} // namespace

void PoiRasterTable::fillIconTable()
{
    icons.defaultSizeEntry = icon_size_entry(defaultGroup);
    for (const auto& group : classGroups)
        icons.sizeEntries.emplace(group.first, icon_size_entry(group.second));
    icons.images.reserve(entries.size());
    for (const RasterEntry& entry : entries)
        icons.images.push_back({TInterface<tmrender::ISurface>(entry.surface), entry.hotspot});
    icons.textures = textureCoordinates;
}

const RasterGroup& PoiRasterTable::groupOf(std::uint32_t classId) const
{
    if (classId > 0xFFFFu)
        return defaultGroup;
    const auto found = classGroups.find(static_cast<std::uint16_t>(classId));
    return found == classGroups.end() ? defaultGroup : found->second;
}

void PoiRasterTable::collectRasterEntries(const std::vector<MapSymbol::ProxyPtr>& rasters, RasterGroup& group,
                                          std::uint32_t& index)
{
    for (const MapSymbol::ProxyPtr& proxy : rasters) {
        if (!proxy)
            continue;
        group.sizeIndex[proxy->width()] = index;
        entries.push_back(RasterEntry{proxy->surface().get(), proxy->hotspot()});
        ++index;
    }
}

} // namespace tme
