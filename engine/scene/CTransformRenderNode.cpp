#include "engine/scene/CTransformRenderNode.h"

#include "engine/render/IRender.h"
#include "engine/scene/CBRRenderContext.h"

namespace tme {
namespace tmrender {

namespace {

// Puts the node's matrix into the software context's model matrix for the lifetime of the
// holder, restoring the previous model afterwards when the node asks for it.
class SoftwareModel
{
public:
    SoftwareModel(CBRRenderContext& context, const CTransformRenderNode& node)
        : context_(context), saved_(context.model), restore_(node.restore)
    {
        if (node.multiply)
            context.multiplyModelMatrix(node.matrix);
        else
            context.setModelMatrix(node.matrix);
    }
    ~SoftwareModel()
    {
        if (restore_)
            context_.setModelMatrix(saved_);
    }
    SoftwareModel(const SoftwareModel&) = delete;
    SoftwareModel& operator=(const SoftwareModel&) = delete;

private:
    CBRRenderContext& context_;
    tmmath::matrix4r saved_;
    bool restore_;
};

} // namespace

void CTransformRenderNode::draw(IRender* renderer)
{
    if (multiply)
        renderer->multiplyModelMatrix(&matrix, restore);
    else
        renderer->setModelMatrix(&matrix, restore);
    forEach([renderer](CVertexRenderNode& node) {
        if (!node.hidden)
            node.render(*renderer);
    });
    if (restore)
        renderer->popModelMatrix();
}

void CTransformRenderNode::drawSoftware(CBRRenderContext& context)
{
    SoftwareModel model(context, *this);
    forEach([&context](CVertexRenderNode& node) {
        if (!node.hidden)
            node.renderSoftware(&context);
    });
}

void CTransformRenderNode::drawSoftwareWith(CBRRenderContext& context, ISpecialRenderNode* material)
{
    SoftwareModel model(context, *this);
    if (material)
        material->drawSoftwareNodes(context, head);
}

} // namespace tmrender
} // namespace tme
