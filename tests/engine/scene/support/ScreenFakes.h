#pragma once

#include "engine/data/SharedStream.h"
#include "engine/scene/CBRTexture.h"
#include "engine/scene/CRasterMaterialRenderNode.h"
#include "engine/scene/CRasterMaterialSceneNode.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/SRenderTreeContext.h"

#include <boost/intrusive_ptr.hpp>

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

    tmmath::vector2r screen;
    Trapezium area{};
    bool behind = false;
};

// An icon material whose texture 0 is a `width` × `height` software raster anchored at `anchor`
// (fractions of its size), drawn at `scaleFactor`.
inline boost::intrusive_ptr<CRasterMaterialSceneNode> flat_icon_material(int width, int height,
                                                                          tmmath::vector2r anchor,
                                                                          float scaleFactor = 1.0f)
{
    boost::intrusive_ptr<CRasterMaterialSceneNode> material(new CRasterMaterialSceneNode(SRasterMargins()));
    material->setSize(10.0f, 0.0f);
    tme::TInterface<ISurface> image(new CSysMemSurface(SF_ARGB8888, tmmath::vector2i{width, height}, 0));
    ITexture2d* raster = new CBRRaster(image.get(), anchor);
    StreamRef<STextureStream> textures(new STextureStream);
    textures->assign(&raster, 1);
    material->setTextures(textures.get());
    static_cast<CRasterMaterialRenderNode*>(material->renderNode)->scaleFactor = scaleFactor;
    return material;
}

} // namespace screen_fakes
