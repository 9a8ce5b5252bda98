#include "engine/animators/QuadRasterSetLinker.h"

#include "engine/data/SharedStream.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/CVertexRenderNode.h"
#include "engine/render/IRender.h"
#include "engine/render/ShaderProgramCatalogue.h"
#include "engine/scene/RenderNodeLists.h"
#include "engine/scene/SRenderTreeContext.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace tme {

using namespace tmrender;

namespace {

// The quads of all linked points: positions and corners, expanded into quads on the GPU.
class QuadRasterSetRenderNode : public CVertexRenderNode
{
public:
    QuadRasterSetRenderNode(SVertexStream* positions, SVertexStream* corners) : positions_(positions), corners_(corners)
    {
    }

    void releaseDeviceObjects() override
    {
        positionArray_.reset();
        cornerArray_.reset();
        CVertexRenderNode::releaseDeviceObjects();
    }

    void render(IRender& r) override
    {
        if (!positionArray_ && positions_)
            positionArray_ = r.createVertexArray(positions_.get(), 0);
        if (!cornerArray_ && corners_)
            cornerArray_ = r.createVertexArray(corners_.get(), 0);
        if (!positionArray_ || !cornerArray_)
            return;
        r.setCullMode(2);
        r.renderState();
        const glesv2::IVertexAttribArray* arrays[2] = {positionArray_.get(), cornerArray_.get()};
        r.useProgramWithArrays(ShaderProgramKind::PointSprite, arrays, nullptr);
        forEach([&r](CPrimitiveRenderNode& node) {
            if (!node.hidden)
                node.draw(&r);
        });
    }

    // The quads are expanded on the GPU only.
    void renderSoftware(CBRContext*) override {}

private:
    StreamRef<SVertexStream> positions_;
    StreamRef<SVertexStream> corners_;
    boost::intrusive_ptr<glesv2::IVertexAttribArray> positionArray_;
    boost::intrusive_ptr<glesv2::IVertexAttribArray> cornerArray_;
};

constexpr float quad_corners[6][2] = {{-1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, -1}, {1, 1}};

} // namespace

struct QuadRasterSetLinker::Data
{
    ~Data() { dropMerged(); }
    void dropMerged()
    {
        release_render_node(mergedPrimitive);
        release_render_node(mergedNode);
        mergedPrimitive = nullptr;
        mergedNode = nullptr;
    }
    void emptyBounds()
    {
        const float max = tmmath::hardfloat::real32_t::Max;
        bounds[0] = bounds[1] = max;
        bounds[2] = bounds[3] = -max;
    }
    void rebuild();

    std::vector<StreamRef<SVertexStream>> groups;
    CVertexRenderNode* mergedNode = nullptr;         // counted
    CPrimitiveRenderNode* mergedPrimitive = nullptr; // counted
    float bounds[4];
};

void QuadRasterSetLinker::Data::rebuild()
{
    if (groups.empty())
        return;
    dropMerged();
    emptyBounds();
    std::uint64_t points = 0;
    for (const auto& s : groups)
        points += s && s->data ? s->count : 0;
    const std::uint32_t n = std::uint32_t(std::min<std::uint64_t>(6 * points, 0xFFFFFFF0u));
    StreamRef<SVertexStream> positions, corners;
    if (n > 0) {
        positions.reset(new SVertexStream);
        corners.reset(new SVertexStream);
        positions->allocate(n, 0);
        corners->allocate(n, 0);
        std::uint32_t v = 0;
        for (const auto& s : groups) {
            if (!s || !s->data)
                continue;
            for (std::uint32_t i = 0; i < s->count && v + 6 <= n; ++i) {
                float xy[2];
                std::memcpy(xy, s->data + std::size_t(i) * s->stride, sizeof xy);
                bounds[0] = std::min(bounds[0], xy[0]);
                bounds[1] = std::min(bounds[1], xy[1]);
                bounds[2] = std::max(bounds[2], xy[0]);
                bounds[3] = std::max(bounds[3], xy[1]);
                for (int c = 0; c < 6; ++c, ++v) {
                    std::memcpy(positions->data + std::size_t(v) * 8, xy, sizeof xy);
                    std::memcpy(corners->data + std::size_t(v) * 8, quad_corners[c], sizeof xy);
                }
            }
        }
    }
    mergedNode = new QuadRasterSetRenderNode(positions.get(), corners.get());
    ++mergedNode->refCount;
    mergedPrimitive = new CPrimitiveRenderNode(Triangles, 0, n);
    ++mergedPrimitive->refCount;
    groups.clear();
}

QuadRasterSetLinker::QuadRasterSetLinker() : data_(boost::make_shared<Data>())
{
    data_->emptyBounds();
}

QuadRasterSetLinker::~QuadRasterSetLinker() = default;

CVertexRenderNode* QuadRasterSetLinker::mergedNode() const
{
    return data_->mergedNode;
}

CPrimitiveRenderNode* QuadRasterSetLinker::mergedPrimitive() const
{
    return data_->mergedPrimitive;
}

const float* QuadRasterSetLinker::bounds() const
{
    return data_->bounds;
}

void QuadRasterSetLinker::addVertexStream(SVertexStream* stream)
{
    data_->groups.emplace_back(stream);
}

void QuadRasterSetLinker::addPrimitive(CPrimitiveRenderNode* primitive)
{
    if (primitive && primitive->mode != Points)
        throw std::runtime_error("Wrong primitives");
}

bool QuadRasterSetLinker::isVisible(const float rect[4]) const
{
    data_->rebuild();
    const float* b = data_->bounds;
    return rect[0] <= b[2] && b[3] >= rect[1] && b[0] <= rect[2] && b[1] <= rect[3];
}

void QuadRasterSetLinker::buildRenderNodes(SRenderTreeContext& context)
{
    Data& d = *data_;
    d.rebuild();
    if (!d.mergedNode || !context.rasterList)
        return;
    context.rasterList->pushBack(d.mergedNode);
    d.mergedNode->pushBack(d.mergedPrimitive);
}

void QuadRasterSetLinker::reset()
{
    data_->dropMerged();
    data_->groups.clear();
    data_->emptyBounds();
}

bool QuadRasterSetLinker::hasContent() const
{
    return data_->mergedNode || !data_->groups.empty();
}

} // namespace tme
