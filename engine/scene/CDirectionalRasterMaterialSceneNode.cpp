#include "engine/scene/CDirectionalRasterMaterialSceneNode.h"

#include "engine/data/SceneHelpers.h"
#include "engine/render/ITexture2d.h"
#include "engine/scene/CRenderTree.h"
#include "engine/scene/ISceneViewPort.h"
#include "engine/scene/SRenderTreeContext.h"

namespace tme {
namespace tmrender {

namespace {

// The width keying a set: its first image's; none for an empty set or a missing image.
bool set_width(const CDirectionalRasterMaterialSceneNode::RasterSet& set, std::uint32_t& width)
{
    if (set.empty() || !set.front().image)
        return false;
    width = std::uint32_t(set.front().image->getSize().x);
    return true;
}

void release_texture_sets(std::vector<STextureStream*>& sets)
{
    for (STextureStream* stream : sets)
        if (stream)
            stream->drop();
    sets.clear();
}

} // namespace

CDirectionalRasterMaterialSceneNode::~CDirectionalRasterMaterialSceneNode()
{
    release_texture_sets(textureSets);
}

void CDirectionalRasterMaterialSceneNode::addRasterSet(const RasterSet& set)
{
    std::uint32_t width = 0;
    if (set_width(set, width))
        sizeToSet.emplace(width, std::uint32_t(pendingSets.size()));
    pendingSets.push_back(set);
}

void CDirectionalRasterMaterialSceneNode::constructRenderTree(SRenderTreeContext& context)
{
    if (!pendingSets.empty() && context.renderTree) {
        release_texture_sets(textureSets);
        // The converted sets replace the previous ones: the size map is made again for them.
        sizeToSet.clear();
        for (std::uint32_t j = 0; j < pendingSets.size(); ++j) {
            const RasterSet& set = pendingSets[j];
            auto* stream = new STextureStream;
            stream->grab();
            stream->assign(nullptr, std::uint32_t(set.size()));
            for (std::uint32_t k = 0; k < set.size() && stream->data; ++k) {
                ITexture2d* texture = context.renderTree->createRenderDependentRaster(set[k].image.get(), set[k].anchor);
                if (texture)
                    intrusive_ptr_add_ref(texture);
                stream->data[k] = texture;
            }
            textureSets.push_back(stream);
            std::uint32_t width = 0;
            if (set_width(set, width))
                sizeToSet.emplace(width, j);
        }
        pendingSets.clear();
    }
    const ISceneViewPort* viewport = context.sceneContext ? context.sceneContext->getViewPort() : nullptr;
    const std::uint32_t index = chooseRasterBySize(sizeToSet, wantedIconDots(size, referenceScale, viewport)).raster;
    STextureStream* const outer = context.directionalTextures;
    context.directionalTextures = index < textureSets.size() ? textureSets[index] : nullptr;
    ISceneNode::constructRenderTree(context);
    context.directionalTextures = outer;
}

} // namespace tmrender
} // namespace tme
