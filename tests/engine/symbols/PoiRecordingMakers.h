#pragma once

#include "engine/scene/CSysMemSurface.h"
#include "engine/style/RasterItems.h"
#include "engine/symbols/SymbolMakers.h"
#include "tests/support/symbols/RecordingSymbolMakers.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace SymbolTest {

// The height animator the POI makers make: what it was made of and the modes handed to it.
class RecordedPoiHeightAnimator : public IdleAnimator<tme::tmrender::IMorphAnimator>
{
public:
    RecordedPoiHeightAnimator(bool heights, std::uint64_t time) : withHeight(heights), switchTime(time) {}
    bool withHeight;
    std::uint64_t switchTime;
    std::vector<std::int32_t> modes;
};

// The icon-with-caption node the POI makers make: the setup it was made from.
class RecordedPoiWithTextNode : public tme::tmrender::ISceneNode
{
public:
    explicit RecordedPoiWithTextNode(const tme::PoiWithTextNodeSetup& made) : setup(made) {}
    tme::PoiWithTextNodeSetup setup;
};

// Recording makers that also make the POI kinds' nodes and height animators.
class PoiRecordingMakers : public RecordingSymbolMakers
{
public:
    tme::tmrender::SceneNodePtr makePoiWithTextNode(const tme::PoiWithTextNodeSetup& setup) override
    {
        ++nodesMade;
        return tme::tmrender::SceneNodePtr(new RecordedPoiWithTextNode(setup));
    }
    boost::shared_ptr<tme::tmrender::IMorphAnimator> makePoiHeightAnimator(bool withHeight,
                                                                         std::uint64_t switchTime) override
    {
        return boost::make_shared<RecordedPoiHeightAnimator>(withHeight, switchTime);
    }
    void setPoiHeightDisplayMode(tme::tmrender::IMorphAnimator& animator, std::int32_t mode) override
    {
        if (auto* height = dynamic_cast<RecordedPoiHeightAnimator*>(&animator))
            height->modes.push_back(mode);
    }
};

// Installs POI recording makers for the lifetime of the object, then the makers that make nothing.
class ScopedPoiMakers
{
public:
    ScopedPoiMakers() : makers(boost::make_shared<PoiRecordingMakers>()) { tme::installSymbolMakers(makers); }
    ~ScopedPoiMakers() { tme::installSymbolMakers(nullptr); }
    boost::shared_ptr<PoiRecordingMakers> makers;
};

using PoiProxy = boost::shared_ptr<tme::SurfaceProxy>;

// A square surface of `width` pixels.
inline tme::TInterface<tme::tmrender::ISurface> poiSurface(int width)
{
    return tme::TInterface<tme::tmrender::ISurface>(new tme::tmrender::CSysMemSurface(1, {width, width}, 0u));
}

// A raster item of one proxy per width (a single raster for one width), hot spots at the centre.
inline boost::shared_ptr<MapSymbol::RasterItem> poiRasters(std::initializer_list<int> widths)
{
    std::vector<PoiProxy> proxies;
    for (int width : widths)
        proxies.push_back(boost::make_shared<tme::SurfaceProxy>(poiSurface(width), 0.5f, 0.5f));
    if (proxies.size() == 1)
        return boost::make_shared<MapSymbol::RasterWrapper<PoiProxy, MapSymbol::RasterTraits<PoiProxy>>>(proxies[0]);
    return boost::make_shared<MapSymbol::RasterSetWrapper<PoiProxy, MapSymbol::RasterTraits<PoiProxy>>>(proxies);
}

} // namespace SymbolTest
