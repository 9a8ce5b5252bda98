#include "engine/scene/CTilingTextureMaterialSceneNode.h"

#include "engine/io/tmMath.h"
#include "engine/render/ITexture2d.h"
#include "engine/scene/CRenderTree.h"
#include "engine/scene/CTextureRenderNode.h"
#include "engine/scene/ISceneViewPort.h"
#include "engine/scene/SRenderTreeContext.h"

namespace tme {
namespace tmrender {

CTilingTextureMaterialSceneNode::~CTilingTextureMaterialSceneNode() = default;

IMaterialRenderNode* CTilingTextureMaterialSceneNode::createRenderNode(unsigned flags)
{
    return new CTextureRenderNode((flags & 0xFFu) == 1 ? 1 : 0);
}

void CTilingTextureMaterialSceneNode::addTexture(ISurface* image, int conversion, int flags)
{
    if (image) {
        textureSize[0] = float(image->getSize().x);
        textureSize[1] = float(image->getSize().y);
    }
    pendingTextures.push_back(PendingTexture{TInterface<ISurface>(image), conversion, flags});
}

void CTilingTextureMaterialSceneNode::beginCustomOrder(SRenderTreeContext& context, bool reentered)
{
    if (!pendingTextures.empty() && context.renderTree) {
        StreamRef<STextureStream> stream(new STextureStream);
        stream->assign(nullptr, std::uint32_t(pendingTextures.size()));
        for (std::uint32_t i = 0; i < pendingTextures.size() && stream->data; ++i) {
            const PendingTexture& pending = pendingTextures[i];
            ITexture2d* texture = context.renderTree->createRenderDependentTexture(pending.image.get(),
                                                                                   pending.conversion, pending.flags);
            if (texture)
                intrusive_ptr_add_ref(texture);
            stream->data[i] = texture;
        }
        pendingTextures.clear();
        // A render node that refuses the stream leaves it to be destroyed with the last reference.
        if (renderNode)
            renderNode->setTextureStream(stream.get());
    }
    CMaterialSceneNode::beginCustomOrder(context, reentered);
}

void CTilingTextureMaterialSceneNode::constructRenderTree(SRenderTreeContext& context)
{
    CMaterialSceneNode::constructRenderTree(context);
    auto* node = dynamic_cast<CTextureRenderNode*>(renderNode);
    const ISceneViewPort* viewport = context.sceneContext ? context.sceneContext->getViewPort() : nullptr;
    if (!node || !viewport)
        return;
    const float dot = viewport->metresToSpace(viewport->screenToMetres(1.0f));
    const float v = textureScale * dot;
    const float sx = v * textureSize[0];
    const float sy = v * textureSize[1];
    const float largest = tmmath::hardfloat::real32_t::Max;
    node->setTextureScale(sx == 0.0f ? largest : 1.0f / sx, sy == 0.0f ? largest : 1.0f / sy);
}

} // namespace tmrender
} // namespace tme
