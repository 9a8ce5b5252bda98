#include "engine/models/ModelRenderNodes.h"

#include "engine/render/IRender.h"
#include "engine/scene/CBRRenderContext.h"

#include <cstring>
#include <vector>

namespace tme {
namespace tmrender {

namespace {

const int kBlendOne = 8;
const int kBlendOneMinusSourceAlpha = 3;
const int kDepthTestAndWrite = 2;

} // namespace

CModelNodeRenderNode::CModelNodeRenderNode(const float* values)
{
    std::memcpy(matrix.m, values, sizeof matrix.m);
}

CModelNodeRenderNode::~CModelNodeRenderNode()
{
    CSpecialRenderNodeList::clear();
}

CModelNodeRenderNode* CModelNodeRenderNode::clone() const
{
    return new CModelNodeRenderNode(matrix.m);
}

void CModelNodeRenderNode::draw(IRender* renderer)
{
    renderer->multiplyModelMatrix(&matrix, true);
    forEach([renderer](ISpecialRenderNode& node) {
        if (!node.hidden)
            node.draw(renderer);
    });
    renderer->popModelMatrix();
}

void CModelNodeRenderNode::drawSoftware(CBRRenderContext& context)
{
    const tmmath::matrix4r saved = context.model;
    context.multiplyModelMatrix(matrix);
    forEach([&context](ISpecialRenderNode& node) {
        if (!node.hidden)
            node.drawSoftware(context);
    });
    context.setModelMatrix(saved);
}

CModelSceneRenderNode::CModelSceneRenderNode(const float* values)
    : CModelNodeRenderNode(values)
    , extras(std::make_shared<CSpecialRenderNodeList>())
{
}

CModelSceneRenderNode::~CModelSceneRenderNode()
{
    extras.reset();
}

void CModelSceneRenderNode::clear()
{
    CSpecialRenderNodeList::clear();
    extras->clear();
}

CModelSceneRenderNode* CModelSceneRenderNode::clone() const
{
    std::unique_ptr<CModelSceneRenderNode> copy(new CModelSceneRenderNode(matrix.m));
    extras->forEach([&copy](ISpecialRenderNode& extra) {
        if (ISpecialRenderNode* extraCopy = extra.clone())
            copy->extras->pushBack(extraCopy);
    });
    return copy.release();
}

CModelSceneRenderNode* CModelSceneRenderNode::cloneSharingExtras() const
{
    CModelSceneRenderNode* copy = new CModelSceneRenderNode(matrix.m);
    copy->extras = extras;
    return copy;
}

CModelMaterialRenderNode::~CModelMaterialRenderNode()
{
    colors.reset();
    textures.reset();
}

CModelMaterialRenderNode* CModelMaterialRenderNode::clone() const
{
    std::unique_ptr<CModelMaterialRenderNode> copy(new CModelMaterialRenderNode);
    if (colors) {
        std::vector<std::uint32_t> values(colors->data, colors->data + colors->count);
        copy->colors = new SColorStream(values);
    }
    if (textures) {
        StreamRef<STextureStream> stream(new STextureStream);
        stream->copyFrom(*textures);
        copy->textures = stream;
    }
    return copy.release();
}

void CModelMaterialRenderNode::draw(IRender* renderer)
{
    bool translucent = false;
    if (colors)
        for (std::uint32_t i = 0; i < colors->count; ++i)
            translucent = translucent || (colors->data[i] >> 24) != 0xFFu;
    renderer->setBlendFunc(kBlendOne, kBlendOneMinusSourceAlpha);
    renderer->setBlendEnabled(translucent);
    renderer->setDepthMode(kDepthTestAndWrite);
    renderer->setPolygonOffsetEnabled(true);
    renderer->setTextureStream(textures.get());
    renderer->setColorStream(colors.get());
    renderer->renderState();
}

bool CModelMaterialRenderNode::setColorStream(SColorStream* stream)
{
    colors = stream;
    return true;
}

bool CModelMaterialRenderNode::setTextureStream(STextureStream* stream)
{
    textures = stream;
    return true;
}

} // namespace tmrender
} // namespace tme
