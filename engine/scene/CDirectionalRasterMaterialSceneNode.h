#pragma once

#include "engine/scene/CMaterialSceneNode.h"
#include "engine/scene/CRasterMaterialSceneNode.h"

#include <cstdint>
#include <map>
#include <vector>

namespace tme {
namespace tmrender {

class STextureStream;

// The material of direction-oriented point symbols: one set of images (one per direction) per
// size. Each render pass publishes the set nearest the wanted on-screen size to its children
// (directional object nodes) through the context's directionalTextures; it appends no render
// node of its own. It carries the icon-material type code but no icon-material interface:
// findRasterMaterial answers null for it.
class CDirectionalRasterMaterialSceneNode : public CMaterialSceneNode
{
public:
    static constexpr std::uint32_t type_code = 0x30000805;
    using RasterSet = std::vector<SPendingRaster>;

    CDirectionalRasterMaterialSceneNode() = default;
    ~CDirectionalRasterMaterialSceneNode() override;

    std::uint32_t typeCode() const override { return type_code; }
    // Converts queued sets, then visits the children with the chosen set published (null
    // without sets).
    void constructRenderTree(SRenderTreeContext& context) override;

    void setSize(const float& wanted, const float& scale)
    {
        size = wanted;
        referenceScale = scale;
    }
    // Queues a set; the width of its first image keys it unless a set of that width is queued.
    void addRasterSet(const RasterSet& set);

    float size = 0.0f;
    float referenceScale = 0.0f;
    std::map<std::uint32_t, std::uint32_t> sizeToSet;
    std::vector<RasterSet> pendingSets;
    std::vector<STextureStream*> textureSets; // counted, may hold null
};

} // namespace tmrender
} // namespace tme
