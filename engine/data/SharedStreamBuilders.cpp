#include "engine/data/SharedStreamBuilders.h"

#include "engine/data/SharedStream.h"
#include "engine/labels/CDirectionalObjectSceneNode.h"
#include "engine/scene/CLabelSceneNode.h"
#include "engine/scene/CPrimitiveSetSceneNode.h"
#include "engine/scene/CVertexSceneNode.h"

#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace tme {
namespace tmrender {

namespace {

std::uint32_t builder_point_count(std::size_t points, const char* builder)
{
    if (points > std::numeric_limits<std::uint32_t>::max())
        throw std::runtime_error(std::string(builder) + ": size overflow");
    return static_cast<std::uint32_t>(points);
}

// Hangs a primitive set under `vertices`, both over `stream`, drawing `count` points from 0.
void builder_draw_points(CVertexSceneNode& vertices, CPrimitiveSetSceneNode* set, SVertexStream* stream,
                         std::uint32_t count)
{
    vertices.addChild(set);
    vertices.setVertexStream(stream, 0);
    set->setPrimitives(stream, &vertices);
    set->addPrimitive(Points, 0, count, 0);
}

} // namespace

boost::intrusive_ptr<CLabelSceneNode> buildLabelNode(const std::vector<tmmath::vector3r>& points,
                                                     const std::wstring& text, std::int32_t styleA, std::int32_t styleB,
                                                     std::uint16_t priority)
{
    const std::uint32_t count = builder_point_count(points.size(), "buildLabelNode");
    StreamRef<SVectorStream> anchors(new SVectorStream);
    anchors->allocate(count, 7);
    for (std::uint32_t i = 0; i < count; ++i) {
        anchors->data[3 * i] = points[i].x;
        anchors->data[3 * i + 1] = points[i].y;
        anchors->data[3 * i + 2] = points[i].z;
    }
    boost::intrusive_ptr<CLabelSceneNode> label(new CLabelSceneNode);
    label->setText(text, anchors.get(), count != 1);
    label->setTextStyleA(styleA);
    label->setTextStyleB(styleB);
    label->setPriority(priority);
    return label;
}

boost::intrusive_ptr<CDirectionalObjectSceneNode> buildDirectionalObjectNode(bool followViewScale, bool useGlobalScale,
                                                                             const tmmath::vector2r& position,
                                                                             const boost::optional<float>& angle)
{
    boost::intrusive_ptr<CDirectionalObjectSceneNode> object(
        new CDirectionalObjectSceneNode(followViewScale, useGlobalScale));
    boost::intrusive_ptr<CVertexSceneNode> vertices(new CVertexSceneNode);
    object->addChild(vertices.get());
    object->setPosition(position);
    if (angle)
        object->setAngle(*angle);
    float origin[2] = {0.0f, 0.0f};
    StreamRef<SVertexStream> stream(new SVertexStream);
    stream->assign(reinterpret_cast<std::uint8_t*>(origin), 1, 0, true);
    builder_draw_points(*vertices, new CDirectionalPrimitiveSetSceneNode(object.get()), stream.get(), 1);
    return object;
}

boost::intrusive_ptr<CVertexSceneNode> buildPointSetNode(const std::vector<tmmath::vector2r>& points)
{
    const std::uint32_t count = builder_point_count(points.size(), "buildPointSetNode");
    StreamRef<SVertexStream> stream(new SVertexStream);
    stream->allocate(count, 0);
    for (std::uint32_t i = 0; i < count; ++i) {
        const float xy[2] = {points[i].x, points[i].y};
        std::memcpy(stream->data + 8 * std::size_t(i), xy, 8);
    }
    boost::intrusive_ptr<CVertexSceneNode> vertices(new CVertexSceneNode);
    builder_draw_points(*vertices, new CPrimitiveSetSceneNode, stream.get(), count);
    return vertices;
}

} // namespace tmrender
} // namespace tme
