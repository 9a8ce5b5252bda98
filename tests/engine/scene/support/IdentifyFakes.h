#pragma once

#include "engine/data/SharedStream.h"
#include "engine/render/CGraphicsPrimitive.h"
#include "engine/scene/IIdentifyProcessor.h"
#include "engine/scene/IScenePrimitiveEnumerator.h"

#include <stdexcept>
#include <vector>

namespace identify_fakes {

using namespace tme::tmrender;

// One reported hit.
struct Report
{
    std::uint32_t objectId, objectSubId;
    IIdentifyProcessor::IdentifyiedObjectType type;
    tmmath::vector3r hitPoint;
    float distance, eyeDistance;
};

// Records every report and answers with `answer`; its default map holds `shape` for types 0, 1
// and 2.
struct RecordingProcessor : IIdentifyProcessor
{
    explicit RecordingProcessor(const SIdentifyShape& shape)
    {
        for (std::uint32_t t = 0; t < 3; ++t)
            shapes[IdentifyiedObjectType(t)] = shape;
    }
    bool add_hit(std::uint32_t id, std::uint32_t subId, IdentifyiedObjectType type, const tmmath::vector3r& at,
                      float distance, float eyeDistance) override
    {
        reports.push_back({id, subId, type, at, distance, eyeDistance});
        return answer;
    }
    tmmath::vector2i screen_point() const override { return tap; }
    float screen_radius(int kind) const override
    {
        if (kind != 0)
            throw std::runtime_error("On-screen identify is implemented for rasters only");
        return tolerance;
    }
    const ShapeMap& regions() const override { return shapes; }
    float currentScale() const override { return 1.0f; }

    ShapeMap shapes;
    std::vector<Report> reports;
    bool answer = false;
    tmmath::vector2i tap{0, 0};
    float tolerance = 0.0f;
};

// A counted stream of 2-D (or, with `withZ`, 3-D) vertices given as flat floats.
inline StreamRef<SVertexStream> make_stream(std::vector<float> coords, bool withZ = false)
{
    StreamRef<SVertexStream> stream(new SVertexStream);
    const std::uint32_t per = withZ ? 3 : 2;
    stream->assign(reinterpret_cast<std::uint8_t*>(coords.data()), std::uint32_t(coords.size() / per),
                   withZ ? VertexHasZ : 0, true);
    return stream;
}

inline CGraphicsPrimitive range_primitive(PrimitiveType mode, std::uint32_t first, std::uint32_t count)
{
    CGraphicsPrimitive p;
    p.mode = mode;
    p.indexKind = NoIndices;
    p.data = first;
    p.count = count;
    return p;
}

// A primitive over `indices`, which must outlive it.
inline CGraphicsPrimitive indexed_primitive(PrimitiveType mode, const std::vector<std::uint16_t>& indices)
{
    CGraphicsPrimitive p;
    p.mode = mode;
    p.indexKind = Indices16;
    p.data = reinterpret_cast<std::uintptr_t>(indices.data());
    p.count = std::uint32_t(indices.size());
    return p;
}

// Runs an enumerator over a fixed list of primitives, counting the runs.
struct PrimitiveList
{
    std::vector<CGraphicsPrimitive> primitives;
    int runs = 0;

    bool operator()(IScenePrimitiveEnumerator* enumerator)
    {
        ++runs;
        for (const CGraphicsPrimitive& p : primitives)
            if (!enumerator->addPrimitive(&p))
                return false;
        return true;
    }
};

} // namespace identify_fakes
