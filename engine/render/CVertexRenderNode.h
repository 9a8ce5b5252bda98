#pragma once

#include "engine/data/SharedStream.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/CRenderNode.h"
#include "engine/render/IVertexAttribArray.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {

class CBRContext;
class CBRRasterDrawer;
class IRender;

// The render node of one vertex stream and the primitive nodes that draw ranges of it (its
// own list, drawn in order; hidden nodes are skipped). Holds one reference of its stream.
// Used by one thread at a time; the stream's count is atomic.
class CVertexRenderNode : public CRenderNode, public CPrimitiveRenderNodeList
{
public:
    // A node over `vertices` (may be null), holding one reference; its GPU array is made at the
    // first GL draw.
    explicit CVertexRenderNode(SVertexStream* vertices = nullptr);
    // A node over a GPU array (may be null) and no stream, holding one reference.
    explicit CVertexRenderNode(glesv2::IVertexAttribArray* array);
    // A node over `count` vertices of `format`: copied (`copy` set) or adopted (the array must
    // come from new[]). Null data or a count of 0 gives a node without a stream.
    CVertexRenderNode(std::uint8_t* data, std::uint32_t count, std::uint32_t format, bool copy);
    CVertexRenderNode(const CVertexRenderNode&) = delete;
    CVertexRenderNode& operator=(const CVertexRenderNode&) = delete;
    ~CVertexRenderNode() override;

    // Empties the list of primitive nodes.
    void clear() override;
    // Drops the GPU arrays and the primitives' element arrays; the next GL draw makes them again.
    virtual void releaseDeviceObjects();
    // Draws the visible primitives through `renderer`, making the GPU arrays first when needed.
    // Polygonal-line primitives of a node without line attributes are skipped.
    virtual void render(IRender& renderer);
    // Draws the stream's primitives into the context's frame buffer. Throws std::bad_alloc.
    virtual void renderSoftware(CBRContext* context);

    // Lets `drawer` place its raster on every vertex of the visible Points primitives, in list
    // order; primitives naming vertices beyond the stream are skipped.
    void drawRastersAtVertices(CBRRasterDrawer& drawer) const;

    // Hands the stream's bytes to the GPU array, when both exist.
    void uploadVertices();
    // Hands the line attributes to their GPU array, when both exist.
    void uploadLineAttributes();

    // Replaces the stream (may be null) and uploads it; nothing when it is the current one.
    void setVertexStream(SVertexStream* vertices);
    // Replaces the per-vertex line attributes (distance, colour index); nothing when current.
    void setLineAttributes(const boost::shared_ptr<std::vector<std::int16_t>>& attributes);
    // A deep copy of the stream and of every primitive node (all visible), with the culling
    // mode, association and scale; line attributes and secondary primitives are not copied.
    CVertexRenderNode* clone() const;

    SVertexStream* stream = nullptr;
    boost::shared_ptr<std::vector<std::int16_t>> lineAttributes;
    std::int32_t cullMode = 2;
    boost::intrusive_ptr<glesv2::IVertexAttribArray> vertexBuffer;
    boost::intrusive_ptr<glesv2::IVertexAttribArray> lineAttributeBuffer;
    CPrimitiveRenderNodeList secondaryPrimitives;
    void* associated = nullptr; // not owned
    // Of an icon: its image among the material's textures (added to the material's index base)
    // and its own magnification.
    std::int32_t textureIndex = 0;
    float scale = 1.0f;
    // The render mode a morph animator gives its geometry; kept for the animator.
    std::int32_t renderMode = 0;
};

class CVertexRenderNodeList : public CRenderNodeList<CVertexRenderNode>
{
};

} // namespace tmrender
} // namespace tme
