#pragma once

#include "engine/io/tmMath.h"
#include "engine/render/CGraphicsPrimitive.h"
#include "engine/scene/IScenePrimitiveEnumerator.h"

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {

// A primitive record that owns a copy of its index array (none for an empty one).
class CPrimitiveRecord : public CGraphicsPrimitive
{
public:
    explicit CPrimitiveRecord(const CGraphicsPrimitive& primitive);
    CPrimitiveRecord(const CPrimitiveRecord& other);
    CPrimitiveRecord& operator=(const CPrimitiveRecord& other);

private:
    void adopt(const CGraphicsPrimitive& primitive);
    std::vector<std::uint8_t> indices_;
};

// Copies every primitive of a walk into the caller's list; the stream is not read.
class GetPrimitiveEnumerator : public IScenePrimitiveEnumerator
{
public:
    explicit GetPrimitiveEnumerator(std::vector<CPrimitiveRecord>* primitives) : primitives_(primitives) {}
    bool addPrimitive(const CGraphicsPrimitive* primitive) override;
    SVertexStream* vertexStream() override { return nullptr; }
    void setVertexStream(SVertexStream*) override {}

private:
    std::vector<CPrimitiveRecord>* primitives_; // not owned
};

// Copies a model's geometry into one flat point list: every primitive becomes a run of
// consecutive points, its vertices resolved through its indices and transformed by the model
// matrix (column-major, no division by w), recorded with its mode and count. Primitives naming
// vertices beyond their stream are left out.
class ModelPrimitiveEnumerator : public IScenePrimitiveEnumerator
{
public:
    ModelPrimitiveEnumerator(std::vector<CPrimitiveRecord>* primitives, const float* matrix)
        : primitives_(primitives), matrix_(matrix)
    {
    }
    bool addPrimitive(const CGraphicsPrimitive* primitive) override;
    SVertexStream* vertexStream() override { return nullptr; }
    // Transforms the stream's vertices (z 0 for two-component vertices) for the primitives that follow.
    void setVertexStream(SVertexStream* stream) override;

    const std::vector<tmmath::vector3r>& points() const { return points_; }

private:
    std::vector<CPrimitiveRecord>* primitives_; // not owned
    const float* matrix_;                       // not owned, 16 floats
    std::vector<tmmath::vector3r> streamPoints_;
    std::vector<tmmath::vector3r> points_;
};

} // namespace tmrender
} // namespace tme
