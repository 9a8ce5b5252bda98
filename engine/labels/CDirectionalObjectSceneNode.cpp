#include "engine/labels/CDirectionalObjectSceneNode.h"

#include "engine/data/SharedStream.h"
#include "engine/scene/CRasterMaterialRenderNode.h"
#include "engine/scene/IIdentifyProcessor.h"
#include "engine/scene/ISceneViewPort.h"
#include "engine/scene/RenderNodeLists.h"
#include "engine/scene/SRenderTreeContext.h"

#include <cmath>

namespace tme {
namespace tmrender {

namespace {

// The product of the transforms of the node and its ancestors, the root's first.
tmmath::matrix4r worldMatrixOf(const ISceneNode& node)
{
    tmmath::matrix4r m = tmmath::IdentityMatrix;
    for (const ISceneNode* n = &node; n; n = n->getParent())
        if (const tmmath::matrix4r* t = n->getTransform())
            m = *t * m;
    return m;
}

tmmath::vector3r transformed(const tmmath::matrix4r& m, const tmmath::vector3r& p)
{
    const tmmath::vector3r q = m.transformPoint(p);
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    if (w == 1.0f)
        return q;
    const float inverse = w == 0.0f ? 3.4028235e38f : 1.0f / w;
    return {q.x * inverse, q.y * inverse, q.z * inverse};
}

} // namespace

std::int32_t directionTextureIndex(float radians, std::int32_t count)
{
    if (count <= 0 || !std::isfinite(radians))
        return 0;
    const float v = ((radians * tmmath::hardfloat::real32_t::RadToDegMultiplyer + 360.0f) * float(count)) / 360.0f;
    const std::int64_t rounded = std::int64_t(v < 0.0f ? v - 0.5f : v + 0.5f);
    const std::int64_t index = rounded % count;
    return std::int32_t(index < 0 ? index + count : index);
}

CDirectionalObjectSceneNode::CDirectionalObjectSceneNode(bool followScale, bool globalScale)
    : CScaleTransformSceneNode(followScale, globalScale)
{
}

CDirectionalObjectSceneNode::~CDirectionalObjectSceneNode()
{
    releaseRasterNode();
}

void CDirectionalObjectSceneNode::releaseRasterNode()
{
    if (rasterNode_) {
        release_render_node(rasterNode_);
        rasterNode_ = nullptr;
    }
}

ITexture2d* CDirectionalObjectSceneNode::shownTexture() const
{
    const STextureStream* textures = rasterNode_ ? rasterNode_->getTextureStream() : nullptr;
    if (!textures || !textures->data)
        return nullptr;
    const std::int32_t index = rasterNode_->textureIndexBase;
    return index >= 0 && std::uint32_t(index) < textures->count ? textures->data[index] : nullptr;
}

bool CDirectionalObjectSceneNode::hitTest(IIdentifyProcessor& processor)
{
    ITexture2d* const texture = shownTexture();
    if (!texture)
        return false;
    struct RasterInForce
    {
        RasterInForce(IIdentifyProcessor& p, ITexture2d* t) : processor(p), outer(p.raster) { p.raster = t; }
        ~RasterInForce() { processor.raster = outer; }
        IIdentifyProcessor& processor;
        ITexture2d* outer;
    } inForce(processor, texture);
    CScaleTransformSceneNode::hitTest(processor);
    return false;
}

void CDirectionalObjectSceneNode::constructRenderTree(SRenderTreeContext& context)
{
    STextureStream* textures = context.directionalTextures;
    if (!textures) {
        releaseRasterNode();
        CScaleTransformSceneNode::constructRenderTree(context);
        return;
    }
    IMaterialRenderNode* const outerMaterial = context.currentMaterial;
    CVertexRenderNodeList* const outerRasters = context.rasterList;
    if (!rasterNode_) {
        rasterNode_ = new CRasterMaterialRenderNode(0);
        ++rasterNode_->refCount;
    }
    rasterNode_->setTextureStream(textures);
    rasterNode_->clear();
    if (context.renderList) {
        context.renderList->pushBack(rasterNode_);
        rasterNode_->hidden = 0;
    }
    context.currentMaterial = rasterNode_;
    context.rasterList = rasterNode_->getVertexList();
    CScaleTransformSceneNode::constructRenderTree(context);

    const ISceneViewPort* viewport = context.sceneContext ? context.sceneContext->getViewPort() : nullptr;
    if (viewport) {
        const tmmath::matrix4r world = worldMatrixOf(*this);
        tmmath::vector2r s0{0, 0}, s1{0, 0};
        viewport->projectToScreen(transformed(world, {0, 0, 0}), s0);
        viewport->projectToScreen(transformed(world, {0.1f, 0, 0}), s1);
        const float angle = std::atan2(-(s1.y - s0.y), s1.x - s0.x);
        rasterNode_->textureIndexBase = directionTextureIndex(angle, textures->count);
    }
    context.currentMaterial = outerMaterial;
    context.rasterList = outerRasters;
}

} // namespace tmrender
} // namespace tme
