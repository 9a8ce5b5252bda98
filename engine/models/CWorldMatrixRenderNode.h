#pragma once

#include "engine/scene/CTransformRenderNode.h"

namespace tme {
namespace tmrender {

// Places a project's render nodes in the map: sets (or, with `multiply`, multiplies into) the
// world matrix on both drawing paths and draws the vertex render nodes hung under it; with
// `scoped` the previous matrix comes back after them, otherwise the matrix stays in force for
// the nodes that follow in the render list. Drawing-thread only, plain count.
class CWorldMatrixRenderNode : public CTransformRenderNode
{
public:
    CWorldMatrixRenderNode(const tmmath::matrix4r& m, bool multiply, bool scoped)
        : CTransformRenderNode(m, multiply, scoped)
    {
    }

    // Same matrix and flags, no children, count 0.
    CWorldMatrixRenderNode* clone() const override { return new CWorldMatrixRenderNode(matrix, multiply, restore); }
};

} // namespace tmrender
} // namespace tme
