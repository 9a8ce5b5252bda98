#pragma once

#include "engine/io/tmMath.h"
#include "engine/scene/ISurfaceManager.h"
#include "engine/style/MapFolder.h"
#include "engine/style/StyleLibraryElements.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace tme {

// One image surface (null when it could not be decoded) and its hotspot, fractions of the
// image's width and height. Immutable; shared by pointer.
class SurfaceProxy
{
public:
    // Decodes the file through the manager in pixel format 1.
    SurfaceProxy(tmrender::ISurfaceManager& manager, const boost::shared_ptr<::Map::IO::IFile>& file, float x, float y);
    SurfaceProxy(const TInterface<tmrender::ISurface>& surface, float x, float y);

    TInterface<tmrender::ISurface> surface() const { return surface_; }
    const tmmath::vector2r& hotspot() const { return hotspot_; }
    // Width in pixels; 0 without a surface.
    std::uint32_t width() const { return surface_ ? std::uint32_t(surface_->getSize().x) : 0; }

private:
    TInterface<tmrender::ISurface> surface_;
    tmmath::vector2r hotspot_;
};

struct SurfaceFactory
{
    static boost::shared_ptr<SurfaceProxy> create(tmrender::ISurfaceManager& manager,
                                                  const boost::shared_ptr<::Map::IO::IFile>& file, double x, double y);
};

// Makes the "texture" items: the surface of the named file (format 1), null when no loader
// reads it. A missing file throws ::Map::IO::FileNotFoundException.
class TextureSurfaceFactory
{
public:
    TextureSurfaceFactory(tmrender::ISurfaceManager& manager, const boost::shared_ptr<::Map::IO::IFolder>& folder)
        : manager_(&manager), folder_(folder)
    {
    }
    bool is_supported(const std::string& tag) const { return tag == "texture"; }
    TInterface<tmrender::ISurface> create(const boost::shared_ptr<MapSymbol::IO::IStyleLibraryElement>& element) const;

private:
    tmrender::ISurfaceManager* manager_;
    boost::shared_ptr<::Map::IO::IFolder> folder_;
};

} // namespace tme
