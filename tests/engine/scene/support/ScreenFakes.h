#pragma once

#include "engine/data/SharedStream.h"
#include "engine/scene/CBRTexture.h"
#include "engine/scene/CRasterMaterialRenderNode.h"
#include "engine/scene/CRasterMaterialSceneNode.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/SRenderTreeContext.h"
#include "tests/engine/scene/support/IdentifyFakes.h"

#include <boost/intrusive_ptr.hpp>

#include <algorithm>
#include <cstdint>

namespace screen_fakes {

using namespace tme::tmrender;

// A scene seen straight from above at one dot per scene unit: the screen point of (x, y, z) is
// (x, y), the visible area is the screen rectangle, and every point is behind the camera while
// `behind` is set.
class FlatViewPort : public ISceneContext, public CSceneViewPort
{
public:
    FlatViewPort(float width, float height) : CSceneViewPort(1000.0f, 96.0f), screen{width, height}
    {
        area.bounds = {0, 0, width, height};
    }
    ISceneViewPort* getViewPort() const override { return const_cast<FlatViewPort*>(this); }
    const tmmath::vector2r& getScreenSize() const override { return screen; }
    const Trapezium& getVisibleArea() const override { return area; }
    int projectToScreen(const tmmath::vector3r& p, tmmath::vector2r& out) const override
    {
        out = {p.x, p.y};
        if (behind)
            return 2;
        return p.x >= 0 && p.x <= screen.x && p.y >= 0 && p.y <= screen.y ? 0 : 1;
    }
    tmmath::vector3r screenToMapPlane(const tmmath::vector2r& s) const override { return {s.x, s.y, 0.0f}; }
    // Ten dots per millimetre.
    float millimetresToScreen(float v) const override { return v * 10.0f; }

    tmmath::vector2r screen;
    Trapezium area{};
    bool behind = false;
};

// An icon material whose texture 0 is a `width` × `height` software raster of one `colour`,
// anchored at `anchor` (fractions of its size), drawn at `scaleFactor`; its wanted size is the
// image's width at ten dots per millimetre.
inline boost::intrusive_ptr<CRasterMaterialSceneNode> flat_icon_material(int width, int height,
                                                                          tmmath::vector2r anchor,
                                                                          float scaleFactor = 1.0f,
                                                                          std::uint32_t colour = 0)
{
    boost::intrusive_ptr<CRasterMaterialSceneNode> material(new CRasterMaterialSceneNode(SRasterMargins()));
    material->setSize(float(width), 0.0f);
    tme::TInterface<ISurface> image(new CSysMemSurface(SF_ARGB8888, tmmath::vector2i{width, height}, 0));
    auto* rows = static_cast<std::uint8_t*>(image->lock());
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(rows + y * image->getPitch());
        std::fill(row, row + width, colour);
    }
    image->unlock();
    ITexture2d* raster = new CBRRaster(image.get(), anchor);
    StreamRef<STextureStream> textures(new STextureStream);
    textures->assign(&raster, 1);
    material->setTextures(textures.get());
    static_cast<CRasterMaterialRenderNode*>(material->renderNode)->scaleFactor = scaleFactor;
    return material;
}

// Records reports like its base and sees the tap through `viewport`; its shape of every type
// looks straight down from 10 above (50, 30).
struct ScreenProcessor : identify_fakes::RecordingProcessor
{
    explicit ScreenProcessor(const ISceneViewPort* viewport)
        : RecordingProcessor({{50, 30, 10}, {0, 0, -1}, 0.5f}), viewport(viewport)
    {
    }
    const ISceneViewPort* getViewPort() const override { return viewport; }
    const ISceneViewPort* viewport;
};

} // namespace screen_fakes
