// Draws arbitrary render nodes through the software rasterizer: random matrices, positions
// (NaN, infinities, huge values), flags, line widths, ranges, index lists and colour indices.
// Every write must stay inside the frame buffer's planes (AddressSanitizer watches), and the
// pixels outside the planes' bounds are never touched.
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/CVertexRenderNode.h"
#include "engine/render/software/CBRContext.h"
#include "engine/render/software/CBRFrameBuffer.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace tme::tmrender;

namespace {

using Input = FuzzInput;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    const auto flags = in.take<std::uint8_t>();
    const int width = 1 + in.take<std::uint8_t>() % 24, height = 1 + in.take<std::uint8_t>() % 24;
    CBRFrameBufferARGBD frame(width, height);
    tmmath::matrix4r matrix{};
    for (float& m : matrix.m)
        m = in.take<float>();
    if (flags & 0x80) // mostly sane transforms too
        matrix = tmmath::matrix4r{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    CBRContext context;
    context.setUp(frame, matrix, flags & 1);
    context.blend = (flags >> 1) & 1;
    context.depthTest = (flags >> 2) & 1;
    context.lineWidth = in.take<std::int8_t>() % 12;
    std::vector<std::uint32_t> colours(in.take<std::uint8_t>() % 4);
    for (auto& c : colours)
        c = in.take<std::uint32_t>();
    if (!colours.empty())
        context.pixelShader->setColorStream(new SColorStream(colours));

    const bool withZ = (flags >> 3) & 1;
    const std::uint32_t vertexCount = in.take<std::uint8_t>() % 48;
    std::vector<float> positions(vertexCount * (withZ ? 3 : 2));
    for (float& p : positions)
        p = (flags & 0x40) ? float(in.take<std::int8_t>()) / 64.0f : in.take<float>();
    CVertexRenderNode node(reinterpret_cast<std::uint8_t*>(positions.data()), vertexCount,
                           withZ ? std::uint32_t(VertexHasZ) : 0u, true);
    node.cullMode = in.take<std::int8_t>() % 4;
    while (!in.empty()) {
        const auto type = PrimitiveType(in.take<std::int8_t>() % 10);
        const auto kind = in.take<std::uint8_t>() % 4;
        const std::uint32_t count = in.take<std::uint8_t>() % 64;
        CPrimitiveRenderNode* primitive;
        if (kind == 1) {
            std::vector<std::uint32_t> indices(count);
            for (auto& i : indices)
                i = in.take<std::uint8_t>() % 56;
            primitive = new CPrimitiveRenderNode(type, indices);
        } else if (kind == 2) {
            std::vector<std::uint16_t> indices(count);
            for (auto& i : indices)
                i = in.take<std::uint16_t>();
            primitive = new CPrimitiveRenderNode(type, indices);
        } else {
            primitive = new CPrimitiveRenderNode(type, in.take<std::uint8_t>() % 56, count);
            if (kind == 3) // a kind that names no vertices
                primitive->indexKind = 3;
        }
        primitive->colorIndex = in.take<std::int8_t>() % 5;
        const bool hidden = in.take<std::uint8_t>() == 7;
        node.pushBack(primitive);
        primitive->hidden = hidden;
    }
    node.renderSoftware(&context);
    context.pixelShader->setColorStream(nullptr);
    return 0;
}
