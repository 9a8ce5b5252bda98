#pragma once

#include "engine/scene/ISceneLinker.h"

#include <boost/shared_ptr.hpp>

namespace tme {
namespace tmrender {
class CPrimitiveRenderNode;
class CVertexRenderNode;
}

// The linker of point symbols: every linked point becomes a screen-aligned quad of two
// triangles, and all points of all linked nodes are drawn with one render node through the
// point-sprite program, under the symbol's raster material (which supplies the texture). The
// software rasterizer draws nothing of it. Adding a primitive other than points throws
// std::runtime_error "Wrong primitives". One thread at a time.
class QuadRasterSetLinker : public tmrender::ISceneLinker
{
public:
    QuadRasterSetLinker();
    ~QuadRasterSetLinker() override;

    // Keeps a reference on the stream until the next rebuild.
    void addVertexStream(tmrender::SVertexStream* stream) override;
    void addPrimitive(tmrender::CPrimitiveRenderNode* primitive) override;
    // Rebuilds, then hangs the merged node into the raster material's vertex list.
    void buildRenderNodes(tmrender::SRenderTreeContext& context) override;
    void refreshData() override { reset(); }
    void reset() override;
    bool hasContent() const override;
    // Rebuilds, then whether the points' bounds meet the rectangle (edges count); false with
    // nothing linked.
    bool isVisible(const float rect[4]) const override;

    tmrender::CVertexRenderNode* mergedNode() const;
    tmrender::CPrimitiveRenderNode* mergedPrimitive() const;
    const float* bounds() const;

private:
    struct Data;
    boost::shared_ptr<Data> data_;
};

} // namespace tme
