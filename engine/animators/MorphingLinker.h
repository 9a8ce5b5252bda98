#pragma once

#include "engine/scene/ISceneLinker.h"

#include <boost/noncopyable.hpp>

#include <memory>

namespace tme {
namespace tmrender {
class CPrimitiveRenderNode;
class CVertexRenderNode;
}

// The linker of areas with borders, whose nodes are morph-animated: all linked vertex streams
// are concatenated into one stream and all primitives merged into one list per class (points,
// lines, triangles) and colour index, drawn colour by colour (triangles, then lines, then
// points); refreshing copies the moving vertices again. Nothing is culled. A primitive mode
// outside 0-8 makes the merge throw std::logic_error "unknown primitive type" before anything is
// replaced; pieces naming vertices beyond their stream are left out, and streams of another
// format are copied vertex by vertex. One thread at a time.
class MorphingLinker : public tmrender::ISceneLinker, private boost::noncopyable
{
public:
    MorphingLinker();
    ~MorphingLinker() override;

    void addVertexStream(tmrender::SVertexStream* stream) override;
    void addPrimitive(tmrender::CPrimitiveRenderNode* primitive) override;
    // Merges on first use, then hangs the merged node and its primitives into the vertex list.
    void buildRenderNodes(tmrender::SRenderTreeContext& context) override;
    // Copies the vertices into the merged stream again.
    void refreshData() override;
    void reset() override;
    bool hasContent() const override;
    bool isVisible(const float*) const override { return true; }

    tmrender::CVertexRenderNode* mergedNode() const;
    const std::vector<tmrender::CPrimitiveRenderNode*>& mergedPrimitives() const;

private:
    struct Data;
    void merge();
    void copyVertices();
    std::unique_ptr<Data> data_;
};

} // namespace tme
