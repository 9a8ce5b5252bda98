#include "engine/scene/CSysMemSurface.h"
#include "engine/style/MapSymbolReadFile.h"
#include "engine/style/RasterAtlas.h"
#include "engine/style/StyleLibraryElements.h"

#include <boost/make_shared.hpp>

#include <sstream>
#include <vector>

namespace tme {

namespace {

// The manager's surface of a file, through a style read file.
TInterface<tmrender::ISurface> decode(tmrender::ISurfaceManager& manager, const boost::shared_ptr<Map::IO::IFile>& file,
                                      unsigned format)
{
    auto* read = new MapSymbolReadFile(file);
    struct Release
    {
        MapSymbolReadFile* file;
        ~Release() { file->releaseReference(); }
    } release{read};
    return TInterface<tmrender::ISurface>(manager.loadSurfaceFromFile(read, format));
}

} // namespace

SurfaceProxy::SurfaceProxy(tmrender::ISurfaceManager& manager, const boost::shared_ptr<Map::IO::IFile>& file, float x,
                           float y)
    : surface_(decode(manager, file, 1)), hotspot_{x, y}
{
}

SurfaceProxy::SurfaceProxy(const TInterface<tmrender::ISurface>& surface, float x, float y)
    : surface_(surface), hotspot_{x, y}
{
}

boost::shared_ptr<SurfaceProxy> SurfaceFactory::create(tmrender::ISurfaceManager& manager,
                                                       const boost::shared_ptr<Map::IO::IFile>& file, double x,
                                                       double y)
{
    return boost::make_shared<SurfaceProxy>(manager, file, float(x), float(y));
}

TInterface<tmrender::ISurface> TextureSurfaceFactory::create(
    const boost::shared_ptr<MapSymbol::IO::IStyleLibraryElement>& element) const
{
    return decode(*manager_, folder_->open_file(element->attribute("file")), 1);
}

RasterAtlas::RasterAtlas(const boost::shared_ptr<Map::IO::IFolder>& folder, tmrender::ISurfaceManager& manager)
{
    boost::shared_ptr<Map::IO::IFile> image, index;
    try {
        image = folder->open_file("images_atlas.png");
        index = folder->open_file("images_atlas.txt");
    } catch (const Map::IO::FileNotFoundException&) {
        return;
    }
    image_ = SurfaceFactory::create(manager, image, 0, 0)->surface();
    if (!image_)
        return; // entries without an image to cut them from would be unusable
    std::string text(index->size(), '\0');
    index->seek(0, 0);
    text.resize(index->read(&text[0], static_cast<std::uint32_t>(text.size())));
    std::istringstream stream(text);
    std::string name;
    Region region{};
    while (stream >> name >> region.x >> region.y >> region.width >> region.height) {
        if (region.width >= 1 && region.height >= 1 && region.width <= kMaxRegionSide &&
            region.height <= kMaxRegionSide)
            regions_.emplace(name + ".png", region);
    }
}

boost::shared_ptr<SurfaceProxy> RasterAtlas::extract(const std::string& file, double x, double y) const
{
    const Region& region = regions_.at(file);
    TInterface<tmrender::ISurface> surface(
        new tmrender::CSysMemSurface(tmrender::SF_ARGB8888, {std::int32_t(region.width), std::int32_t(region.height)}, 0u));
    surface->fill(0); // the part of a region outside the image stays transparent
    const std::int64_t right = std::int64_t(region.x) + region.width;
    const std::int64_t bottom = std::int64_t(region.y) + region.height;
    image_->copyTo(surface.get(), {0, 0},
                   {region.x, region.y, std::int32_t(std::min<std::int64_t>(right, INT32_MAX)),
                    std::int32_t(std::min<std::int64_t>(bottom, INT32_MAX))});
    return boost::make_shared<SurfaceProxy>(surface, float(x), float(y));
}

} // namespace tme
