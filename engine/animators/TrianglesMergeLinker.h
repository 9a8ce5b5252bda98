#pragma once

#include "engine/scene/ISceneLinker.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace tme {
namespace tmrender {
class CVertexRenderNode;
}

// The linker of area and line symbols: keeps every linked node's vertex stream apart and merges
// that node's triangles (lists, strips, fans) into one triangle list and its lines (lists,
// strips, loops) into one line list per colour index; whole nodes are culled by their bounds.
// Triangles and segments naming vertices beyond their stream are dropped; streams of more than
// 65536 vertices get 32-bit indices. Adding a point or quad primitive throws std::runtime_error
// "Not implemented". One thread at a time.
class TrianglesMergeLinker : public tmrender::ISceneLinker
{
public:
    struct Group
    {
        tmrender::CVertexRenderNode* node = nullptr;             // counted
        std::vector<tmrender::CPrimitiveRenderNode*> primitives; // counted
        float box[4];                                            // min x, min y, max x, max y
    };

    TrianglesMergeLinker();
    ~TrianglesMergeLinker() override;

    void addVertexStream(tmrender::SVertexStream* stream) override;
    void addPrimitive(tmrender::CPrimitiveRenderNode* primitive) override;
    // Hangs the groups that meet the view into the context's vertex list.
    void buildRenderNodes(tmrender::SRenderTreeContext& context) override;
    void refreshData() override { reset(); }
    void reset() override;
    bool hasContent() const override;
    bool isVisible(const float rect[4]) const override;

    const std::vector<Group>& groups() const;

private:
    struct Data;
    void mergePending();
    boost::shared_ptr<Data> data_;
};

} // namespace tme
