#pragma once

#include "engine/io/tmMath.h"
#include "engine/scene/CTransformRenderNode.h"

namespace tme {
namespace tmrender {

// Draws the special render nodes routed into it under a matrix: mode non-zero multiplies it into
// the model matrix, mode 0 replaces the model matrix; the model matrix is restored afterwards.
class CSpecialMatrixRenderNode : public ISpecialRenderNode, public CSpecialRenderNodeList
{
public:
    CSpecialMatrixRenderNode(const tmmath::matrix4r& m, int mode) : matrix(m), mode(std::uint8_t(mode)) {}

    // Empties the child list (each child cleared and released).
    void clear() override { CSpecialRenderNodeList::clear(); }
    // Same matrix and mode, no children.
    CSpecialMatrixRenderNode* clone() const override { return new CSpecialMatrixRenderNode(matrix, mode); }
    void draw(IRender* renderer) override;
    void drawSoftware(CBRRenderContext& context) override;
    // The children carry their own materials: drawn as by drawSoftware.
    void drawSoftwareWith(CBRRenderContext& context, ISpecialRenderNode*) override { drawSoftware(context); }

    tmmath::matrix4r matrix;
    std::uint8_t mode;
};

} // namespace tmrender
} // namespace tme
