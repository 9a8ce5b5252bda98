#pragma once

#include "engine/style/ItemResolution.h"
#include "engine/style/RasterAtlas.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace MapSymbol {

class UnsupportedItemTypeException : public std::runtime_error
{
public:
    explicit UnsupportedItemTypeException(const std::string& tag) : std::runtime_error("Unknown raster type: " + tag) {}
};

// "Empty raster hotspot" or "Raster hotspot point '<value>' is out of image."; not a soft failure.
class WrongRasterHotspotException : public std::runtime_error
{
public:
    explicit WrongRasterHotspotException(const std::string& message) : std::runtime_error(message) {}
};

struct EmptyRasterSetException : std::runtime_error
{
    EmptyRasterSetException() : std::runtime_error("") {}
};
struct RasterItemNotFoundException : std::runtime_error
{
    RasterItemNotFoundException() : std::runtime_error("") {}
};
struct UnknownRasterSelectionStrategyException : std::runtime_error
{
    UnknownRasterSelectionStrategyException() : std::runtime_error("") {}
};

enum RasterSelectionStrategy { at_least = 0, at_most = 1, exact = 2, nearest = 3 };

using ProxyPtr = boost::shared_ptr<tme::SurfaceProxy>;

// The key rasters are selected by: the width of the proxy's surface.
template <class P>
struct RasterTraits
{
    static std::uint32_t key(const P& proxy) { return proxy->width(); }
};

// The raster item of a loaded style: one raster, or a set selectable by pixel width.
template <class P, class Traits>
class IRasterWrapper
{
public:
    virtual ~IRasterWrapper() = default;
    // Throws RasterItemNotFoundException or UnknownRasterSelectionStrategyException.
    virtual P select_raster(std::uint32_t width, int strategy) = 0;
    // Every raster of the item, in item order. Not changed by selection.
    virtual const std::vector<P>& rasters() const = 0;
};

using RasterItem = IRasterWrapper<ProxyPtr, RasterTraits<ProxyPtr>>;

template <class P, class Traits>
class RasterWrapper : public IRasterWrapper<P, Traits>
{
public:
    explicit RasterWrapper(const P& proxy) : rasters_{proxy} {}
    P select_raster(std::uint32_t, int) override { return rasters_.front(); }
    const std::vector<P>& rasters() const override { return rasters_; }

private:
    std::vector<P> rasters_;
};

// Selection indexes the rasters by width on first use (of equal widths the last stays; rasters
// without a surface are not indexed). Calls on one wrapper must not overlap.
template <class P, class Traits>
class RasterSetWrapper : public IRasterWrapper<P, Traits>
{
public:
    // Throws EmptyRasterSetException for an empty list.
    explicit RasterSetWrapper(const std::vector<P>& rasters) : rasters_(rasters)
    {
        if (rasters_.empty())
            throw EmptyRasterSetException();
    }

    P select_raster(std::uint32_t width, int strategy) override
    {
        if (needs_index_) {
            needs_index_ = false;
            for (const P& proxy : rasters_) {
                if (proxy && proxy->surface())
                    index_[Traits::key(proxy)] = proxy;
            }
        }
        if (strategy < at_least || strategy > nearest)
            throw UnknownRasterSelectionStrategyException();
        if (index_.empty())
            throw RasterItemNotFoundException();
        const auto above = index_.lower_bound(width);
        switch (strategy) {
        case at_least:
            if (above == index_.end())
                throw RasterItemNotFoundException();
            return above->second;
        case at_most: {
            auto last = index_.upper_bound(width);
            if (last == index_.begin())
                throw RasterItemNotFoundException();
            return (--last)->second;
        }
        case exact:
            if (above == index_.end() || above->first != width)
                throw RasterItemNotFoundException();
            return above->second;
        default: {
            if (above == index_.end())
                return index_.rbegin()->second;
            if (above->first == width || above == index_.begin())
                return above->second;
            auto below = std::prev(above);
            const std::uint32_t d1 = above->first - width;
            const std::uint32_t d0 = width - below->first;
            return d1 >= d0 ? below->second : above->second;
        }
        }
    }
    const std::vector<P>& rasters() const override { return rasters_; }

private:
    std::vector<P> rasters_;
    std::map<std::uint32_t, P> index_;
    bool needs_index_ = true;
};

// An internal raster: the proxies of one raster item, in item order.
using InternalRasterWrapper = std::vector<ProxyPtr>;

// The hotspot of a raster element as (x, y), each in [0, 1].
std::pair<double, double> parse_hotspot(const IO::IStyleLibraryElement& element);

// Builds "raster", "raster_set" and "raster_ref" items; a set flattens its members.
class InternalRasterFactory
{
public:
    // Sets nest at most this deep inside one element.
    static const int kMaxSetDepth = 64;

    InternalRasterFactory(tme::tmrender::ISurfaceManager& manager, const boost::shared_ptr<::Map::IO::IFolder>& folder,
                          const tme::RasterAtlas& atlas)
        : manager_(&manager), folder_(folder), atlas_(&atlas)
    {
    }
    bool is_supported(const std::string& tag) const;
    InternalRasterWrapper create(const IO::ElementPtr& element, IReferenceResolver<InternalRasterWrapper>& resolver,
                                 int depth = 0) const;
    // The image of a raster element: its "file" from the folder, else its text as Base64.
    boost::shared_ptr<::Map::IO::IFile> open_raster_file(const IO::IStyleLibraryElement& element) const;

private:
    tme::tmrender::ISurfaceManager* manager_;
    boost::shared_ptr<::Map::IO::IFolder> folder_;
    const tme::RasterAtlas* atlas_;
};

// The raster item of a list: one proxy gives a RasterWrapper, any other count a set.
boost::shared_ptr<RasterItem> wrap_rasters(const InternalRasterWrapper& rasters);

} // namespace MapSymbol
