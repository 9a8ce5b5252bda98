#pragma once

#include "engine/io/tmMath.h"
#include "engine/scene/ISpecialRenderNode.h"

namespace tme {
namespace tmrender {

// Drops one count of a render node held outside a list, deleting it at 0; nothing for null.
inline void dropRenderNodeCount(CRenderNode* node)
{
    if (node && --node->refCount <= 0)
        delete node;
}

// Draws the vertex render nodes routed into it under a matrix: multiplied into the model
// matrix or replacing it, and restored afterwards when asked.
class CTransformRenderNode : public CMatrixRenderNode
{
public:
    CTransformRenderNode(const tmmath::matrix4r& m, bool multiply, bool restore)
        : matrix(m), multiply(multiply), restore(restore)
    {
    }

    // Same matrix and flags, no children.
    CTransformRenderNode* clone() const override { return new CTransformRenderNode(matrix, multiply, restore); }
    void draw(IRender* renderer) override;
    void drawSoftware(CBRRenderContext& context) override;
    // The matrix applied to the context while `material` draws the vertex render nodes.
    void drawSoftwareWith(CBRRenderContext& context, ISpecialRenderNode* material) override;

    tmmath::matrix4r matrix;
    bool multiply;
    bool restore;
};

} // namespace tmrender
} // namespace tme
