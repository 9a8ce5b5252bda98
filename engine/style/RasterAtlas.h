#pragma once

#include "engine/style/SurfaceProxy.h"

#include <map>
#include <string>

namespace tme {

// The images atlas of a style folder: "images_atlas.png" and its index "images_atlas.txt" of
// entries "name x y width height", each registered as name + ".png" (the first of a name wins).
// Without either file, or when the image cannot be decoded, the atlas is empty. Entries with a
// width or height outside [1, kMaxRegionSide] are not registered. Read-only once built.
class RasterAtlas
{
public:
    static const std::int32_t kMaxRegionSide = 16384;

    struct Region
    {
        std::int32_t x, y, width, height;
    };

    RasterAtlas(const boost::shared_ptr<::Map::IO::IFolder>& folder, tmrender::ISurfaceManager& manager);

    bool contains(const std::string& file) const { return regions_.count(file) != 0; }
    // A new surface of the region's size holding its pixels (zero where the region leaves the
    // image). Only for a name the atlas contains.
    boost::shared_ptr<SurfaceProxy> extract(const std::string& file, double x, double y) const;

private:
    TInterface<tmrender::ISurface> image_;
    std::map<std::string, Region> regions_;
};

} // namespace tme
