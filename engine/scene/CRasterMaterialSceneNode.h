#pragma once

#include "engine/scene/CMaterialSceneNode.h"
#include "engine/scene/IRasterMaterial.h"
#include "engine/scene/ISurface.h"

#include <cstdint>
#include <map>
#include <vector>

namespace tme {
namespace tmrender {

class CRasterMaterialRenderNode;
class STextureStream;

// An image queued until the next render pass turns it into a texture; the surface is counted.
struct SPendingRaster
{
    TInterface<ISurface> image;
    tmmath::vector2r anchor;
};

// The wanted icon size in dots for a view: `size` tenths of a millimetre, following the view
// scale when `referenceScale` is not 0 (0 at a view scale of 0); 0 without a viewport.
float wantedIconDots(float size, float referenceScale, const ISceneViewPort* viewport);
// The index of the entry whose key (image width in dots) is nearest `dots`; a tie goes to the
// smaller width; 0 for an empty map. A negative size counts as 0 here and below.
std::uint32_t nearestSizeIndex(const std::map<std::uint32_t, std::uint32_t>& sizes, std::int32_t dots);
// The magnification for `dots` when the largest width is `largest`: (dots + largest / 2) /
// largest in whole numbers when the largest is smaller, else 1.
float sizeScaleFactor(std::uint32_t largest, std::int32_t dots);

// The material of a point symbol's icons: one image per size, the one nearest the wanted
// on-screen size chosen in every render pass (with a whole-number magnification beyond the
// largest). Icons below it draw through its raster render node, made by setSize. Images queued
// with addRaster become textures at the next pass, in a stream that replaces the previous one.
class CRasterMaterialSceneNode : public CMaterialSceneNode, public IRasterMaterial
{
public:
    static constexpr std::uint32_t type_code = 0x30000805;

    explicit CRasterMaterialSceneNode(const SRasterMargins& margins);
    ~CRasterMaterialSceneNode() override;

    std::uint32_t typeCode() const override { return type_code; }
    // Converts queued images, chooses the size for the view, then as the material node does but
    // routing the icons below into the render node's list through the context's raster list.
    void constructRenderTree(SRenderTreeContext& context) override;

    // Wanted size in tenths of a millimetre and the view scale it applies at (0: every scale);
    // makes a new raster render node.
    void setSize(const float& size, const float& referenceScale);
    void addRaster(ISurface* image, const tmmath::vector2r& anchor);
    // Gives the render node `stream` and indexes its textures by image width (the last of equal
    // widths wins); nothing without a render node.
    void setTextures(STextureStream* stream);

    const SRasterMargins& getMargins() override { return margins; }
    ITexture2d* getTexture(int index) override;
    float getScaleFactor() override;
    void getRasterParams(SRasterParams& out, ISceneViewPort* viewport, unsigned rasterIndex) override;
    // The index base of the render node captured by a skin animation; 0 and nothing without one.
    int getSkinValue() override;
    void setSkinValue(int value) override;

    float size = 0.0f;
    float referenceScale = 0.0f;
    std::map<std::uint32_t, std::uint32_t> sizeToIndex;
    SRasterMargins margins;
    std::vector<SPendingRaster> pendingRasters;

private:
    CRasterMaterialRenderNode* rasterNode() const;
};

} // namespace tmrender
} // namespace tme
