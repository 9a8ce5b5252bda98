#include "engine/labels/ScenePrimitiveCollectors.h"

#include "engine/data/SharedStream.h"

#include <cstring>

namespace tme {
namespace tmrender {

CPrimitiveRecord::CPrimitiveRecord(const CGraphicsPrimitive& primitive)
{
    adopt(primitive);
}

CPrimitiveRecord::CPrimitiveRecord(const CPrimitiveRecord& other) : CGraphicsPrimitive()
{
    adopt(other);
}

CPrimitiveRecord& CPrimitiveRecord::operator=(const CPrimitiveRecord& other)
{
    if (this != &other)
        adopt(other);
    return *this;
}

void CPrimitiveRecord::adopt(const CGraphicsPrimitive& primitive)
{
    indexKind = primitive.indexKind;
    mode = primitive.mode;
    count = primitive.count;
    flags = primitive.flags;
    data = primitive.data;
    const std::size_t width = indexKind == Indices32 ? 4 : indexKind == Indices16 ? 2 : 0;
    if (width == 0)
        return;
    std::vector<std::uint8_t> copy;
    if (count != 0 && primitive.data != 0)
        copy.assign(reinterpret_cast<const std::uint8_t*>(primitive.data),
                    reinterpret_cast<const std::uint8_t*>(primitive.data) + width * count);
    indices_.swap(copy);
    data = indices_.empty() ? 0 : reinterpret_cast<std::uintptr_t>(indices_.data());
}

bool GetPrimitiveEnumerator::addPrimitive(const CGraphicsPrimitive* primitive)
{
    if (primitive)
        primitives_->emplace_back(*primitive);
    return true;
}

void ModelPrimitiveEnumerator::setVertexStream(SVertexStream* stream)
{
    streamPoints_.clear();
    if (!stream || !stream->data || stream->count == 0)
        return;
    const float* m = matrix_;
    const bool hasZ = (stream->format & VertexHasZ) != 0;
    streamPoints_.reserve(stream->count);
    for (std::uint32_t i = 0; i < stream->count; ++i) {
        float v[3] = {0, 0, 0};
        std::memcpy(v, stream->data + std::size_t(i) * stream->stride, (hasZ ? 3 : 2) * sizeof(float));
        streamPoints_.push_back({m[0] * v[0] + m[4] * v[1] + m[8] * v[2] + m[12],
                                 m[1] * v[0] + m[5] * v[1] + m[9] * v[2] + m[13],
                                 m[2] * v[0] + m[6] * v[1] + m[10] * v[2] + m[14]});
    }
}

bool ModelPrimitiveEnumerator::addPrimitive(const CGraphicsPrimitive* primitive)
{
    if (!primitive)
        return true;
    bool within = true;
    primitive->forEachVertex([this, &within](std::uint32_t v) { within = within && v < streamPoints_.size(); });
    if (!within || (primitive->indexKind != NoIndices && primitive->indexKind != Indices16 &&
                    primitive->indexKind != Indices32))
        return true;
    CGraphicsPrimitive run;
    run.indexKind = NoIndices;
    run.mode = primitive->mode;
    run.data = points_.size();
    run.count = primitive->count;
    primitive->forEachVertex([this](std::uint32_t v) { points_.push_back(streamPoints_[v]); });
    primitives_->emplace_back(run);
    return true;
}

} // namespace tmrender
} // namespace tme
