#include "engine/scene/CTextureRenderNode.h"

#include "engine/render/IRender.h"
#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/SColorStream.h"

namespace tme {
namespace tmrender {

CTextureRenderNode::~CTextureRenderNode()
{
    replaceCountedStream(textures, static_cast<STextureStream*>(nullptr));
}

CTextureRenderNode* CTextureRenderNode::clone() const
{
    auto* copy = new CTextureRenderNode(blend ? 1 : 0);
    if (SColorStream* colours = copyColours(colors))
        copy->setColorStream(colours);
    if (textures)
        copy->setTextureStream(textures);
    copy->setTextureScale(textureScale[0], textureScale[1]);
    copy->stateKey = stateKey;
    return copy;
}

bool CTextureRenderNode::setTextureStream(STextureStream* stream)
{
    replaceCountedStream(textures, stream);
    return true;
}

void CTextureRenderNode::draw(IRender* r)
{
    setUpState(r, [&] {
        r->setBlendFunc(8, 3);
        r->setBlendEnabled(blend);
        r->setDepthMode(0);
        r->setPolygonOffsetEnabled(false);
    });
    const tmmath::vector2r scale{textureScale[0], textureScale[1]};
    r->setTextureScale(&scale);
    bindProgram(r, textures, colors, 0);
    drawVertexNodes(r);
    drawSpecialNodes(r);
}

void CTextureRenderNode::setUpSoftware(CBRRenderContext& context)
{
    context.pixelShader->setColorStream(colors);
    context.blend = blend ? 1 : 0;
}

} // namespace tmrender
} // namespace tme
