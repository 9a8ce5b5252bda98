#pragma once

#include <cstdint>

namespace tme {
namespace tmrender {

class CGraphicsPrimitive;
class SVertexStream;

// Receives the primitives of a geometry walk one at a time.
class IGraphicsPrimitiveEnumerator
{
public:
    virtual ~IGraphicsPrimitiveEnumerator() = default;
    // Handles one primitive; false asks the walk to stop. The base handles nothing and stops.
    virtual bool addPrimitive(const CGraphicsPrimitive*) { return false; }
};

// A primitive enumerator that reads vertices: whoever walks a node's primitives first sets the
// stream their indices refer to. The stream is held as a plain pointer, valid while the node
// that owns it holds it.
class IScenePrimitiveEnumerator : public IGraphicsPrimitiveEnumerator
{
public:
    virtual SVertexStream* vertexStream() = 0;
    virtual void setVertexStream(SVertexStream* stream) = 0;
};

} // namespace tmrender
} // namespace tme
