#include "engine/animators/HouseGrowthAnimator.h"

#include "engine/animators/MorphAnimatorBase.h"
#include "engine/data/RenderObjectArena.h"
#include "engine/data/SharedStream.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/scene/CPrimitiveSetSceneNode.h"
#include "engine/scene/IAnimatedSceneNode.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tme {

using namespace tmrender;

namespace {

// Replacement vertex numbers are 16-bit, and the prism doubles the footprint's vertices.
constexpr std::uint32_t house_max_vertices = 32768;
constexpr std::uint32_t house_vertex_bytes = 12;
constexpr std::uint32_t house_group_count = 5;
enum HouseGroup : std::uint32_t { BottomContour = 0, VerticalEdges = 1, Walls = 2, Roof = 3, RoofContour = 4 };

// Builds the prism's primitives from the footprint's during one attach and hands them out group
// by group, each group in source order. Each group holds at most n render nodes.
class House3dCreatePrimitiveEnumerator : public IMorphSourcePrimitiveEnumerator, public IMorphPrimitiveProvider
{
public:
    House3dCreatePrimitiveEnumerator(std::uint32_t first, std::uint32_t n, RenderObjectArena* allocator)
        : capacity_(house_group_count * n), slots_(capacity_, nullptr), first_(first), n_(n), allocator_(allocator)
    {
        for (std::uint32_t group = 0; group < house_group_count; ++group)
            groupPositions_[group] = group * n;
    }
    House3dCreatePrimitiveEnumerator(const House3dCreatePrimitiveEnumerator&) = delete;
    House3dCreatePrimitiveEnumerator& operator=(const House3dCreatePrimitiveEnumerator&) = delete;
    ~House3dCreatePrimitiveEnumerator() override
    {
        for (CPrimitiveRenderNode* node : slots_)
            dropUnused(node);
    }

    bool visitPrimitive(const CGraphicsPrimitive& primitive, std::int32_t&) override
    {
        if (primitive.mode == LineLoop || primitive.mode == LineStrip)
            addContour(primitive);
        else if (primitive.mode >= Triangles && primitive.mode <= QuadStrip)
            addFill(primitive);
        else
            throw std::runtime_error("Unexpected graphics type");
        return true;
    }

    bool nextPrimitive(CPrimitiveRenderNode*& node) override
    {
        while (readPosition_ < capacity_) {
            CPrimitiveRenderNode* slot = slots_[readPosition_];
            slots_[readPosition_++] = nullptr;
            if (slot) {
                node = slot;
                return true;
            }
        }
        return false;
    }

    bool sizeHint(std::uint32_t& count, std::int32_t, std::int32_t) override
    {
        count = createdCount_;
        return true;
    }

private:
    // Nodes made on the heap start without a reference; arena nodes keep the arena's.
    static void dropUnused(CPrimitiveRenderNode* node)
    {
        if (!node)
            return;
        ++node->refCount;
        releaseRenderNode(node);
    }

    // The source vertex numbers relative to the footprint's first vertex; false for index kinds
    // that name no vertices.
    bool readFootprintIndices(const CGraphicsPrimitive& primitive)
    {
        if (primitive.indexKind == Indices32)
            throw std::runtime_error("unsupported index format");
        if (primitive.indexKind != NoIndices && primitive.indexKind != Indices16)
            return false;
        bottom_.clear();
        primitive.forEachVertex([this](std::uint32_t vertex) {
            if (vertex < first_ || vertex - first_ >= n_)
                throw std::runtime_error("house primitive names a vertex outside the node's range");
            bottom_.push_back(static_cast<std::uint16_t>(vertex - first_));
        });
        return true;
    }

    void addContour(const CGraphicsPrimitive& primitive)
    {
        if (!readFootprintIndices(primitive))
            return;
        const std::uint32_t count = primitive.count;
        const bool loop = primitive.mode == LineLoop;
        if (primitive.indexKind == NoIndices && count != 0) {
            put(BottomContour, makeRangeNode(allocator_, primitive.mode, bottom_[0], count), 0);
            put(RoofContour, makeRangeNode(allocator_, primitive.mode, bottom_[0] + n_, count), 3);
        } else {
            put(BottomContour, indexed(primitive.mode, bottom_), 0);
            lifted(bottom_);
            put(RoofContour, indexed(primitive.mode, scratch_), 3);
        }

        const std::uint32_t edges = loop ? count : (count == 0 ? 0 : count - 1);
        scratch_.clear();
        for (std::uint32_t j = 0; j < edges; ++j) {
            scratch_.push_back(bottom_[j]);
            scratch_.push_back(static_cast<std::uint16_t>(bottom_[j] + n_));
        }
        put(VerticalEdges, indexed(Lines, scratch_), 0);

        scratch_.clear();
        for (std::uint32_t j = 0; j < count; ++j) {
            scratch_.push_back(static_cast<std::uint16_t>(bottom_[j] + n_));
            scratch_.push_back(bottom_[j]);
        }
        if (loop && count != 0) {
            scratch_.push_back(scratch_[0]);
            scratch_.push_back(scratch_[1]);
        }
        put(Walls, indexed(TriangleStrip, scratch_), 1);
    }

    void addFill(const CGraphicsPrimitive& primitive)
    {
        if (!readFootprintIndices(primitive))
            return;
        lifted(bottom_);
        put(Roof, indexed(primitive.mode, scratch_), 2);
    }

    // The top copies of `indices` into scratch_.
    void lifted(const std::vector<std::uint16_t>& indices)
    {
        scratch_.clear();
        for (std::uint16_t index : indices)
            scratch_.push_back(static_cast<std::uint16_t>(index + n_));
    }

    CPrimitiveRenderNode* indexed(std::int32_t type, const std::vector<std::uint16_t>& indices)
    {
        return makeIndexedNode(allocator_, type, indices.data(), static_cast<std::uint32_t>(indices.size()));
    }

    void put(HouseGroup group, CPrimitiveRenderNode* node, std::int32_t colorIndex)
    {
        if (groupPositions_[group] >= (group + 1) * n_) {
            dropUnused(node);
            throw std::runtime_error("house has more contours or fills than vertices");
        }
        node->colorIndex = colorIndex;
        slots_[groupPositions_[group]++] = node;
        ++createdCount_;
    }

    std::uint32_t capacity_;
    std::vector<CPrimitiveRenderNode*> slots_; // counted by nothing until handed out
    std::uint32_t groupPositions_[house_group_count];
    std::uint32_t readPosition_ = 0;
    std::uint32_t createdCount_ = 0;
    std::uint32_t first_;
    std::uint32_t n_;
    RenderObjectArena* allocator_;
    std::vector<std::uint16_t> bottom_;
    std::vector<std::uint16_t> scratch_;
};

} // namespace

void applyHouseHeight(IMorphAnimatedSceneNode& node, float height)
{
    SVertexStream* stream = node.getMorphVertexStream();
    if (!stream || !stream->data || (stream->format & VertexHasZ) == 0)
        return;
    for (std::uint32_t i = stream->count / 2; i < stream->count; ++i)
        std::memcpy(stream->data + std::size_t(i) * stream->stride + 2 * sizeof(float), &height, sizeof height);
    node.morphDataChanged(stream->data);
}

HouseGrowupAnimator::HouseGrowupAnimator(std::uint64_t growthDuration, std::uint64_t switchDuration)
    : growthDuration(growthDuration), switchDuration(switchDuration)
{
}

float HouseGrowupAnimator::targetHeightOf(IAnimatedSceneNode* node)
{
    const auto* scene = dynamic_cast<const ISceneNode*>(node);
    if (!scene || !ISceneNode::passesFor(scene->typeCode(), CPrimitiveSetWithHeightSceneNode::type_code))
        return 0.0f;
    const auto* withHeight = dynamic_cast<const IProjectBoundRectSceneNode*>(node);
    return withHeight ? withHeight->getHeight() : 0.0f;
}

void HouseGrowupAnimator::attach(IAnimatedSceneNode* node)
{
    attachWithAllocator(node, nullptr);
}

void HouseGrowupAnimator::buildPrism(IMorphAnimatedSceneNode& node, RenderObjectArena* allocator)
{
    const std::uint32_t range = node.getVertexRange();
    const std::uint32_t first = range & 0xffffu;
    const std::uint32_t n = range >> 16;
    if (n > house_max_vertices)
        throw std::runtime_error("house has more than 32768 vertices");
    const SVertexStream* source = node.getOriginalVertexStream();
    if (n != 0 && (!source || !source->data || std::uint64_t(first) + n > source->count))
        throw std::runtime_error("house vertices lie outside the node's vertex stream");

    const std::uint32_t total = 2 * n;
    std::unique_ptr<std::uint8_t[]> heapVertices;
    std::uint8_t* vertices = nullptr;
    if (allocator) {
        vertices = static_cast<std::uint8_t*>(allocator->newArray(total, house_vertex_bytes));
    } else {
        heapVertices.reset(new std::uint8_t[std::size_t(total) * house_vertex_bytes]);
        vertices = heapVertices.get();
    }
    const bool sourceHasZ = n != 0 && (source->format & VertexHasZ) != 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        float xyz[3] = {0.0f, 0.0f, 0.0f};
        std::memcpy(xyz, source->data + std::size_t(first + i) * source->stride, (sourceHasZ ? 3 : 2) * sizeof(float));
        std::memcpy(vertices + std::size_t(i) * house_vertex_bytes, xyz, sizeof xyz);
        std::memcpy(vertices + std::size_t(n + i) * house_vertex_bytes, xyz, sizeof xyz);
    }
    if (allocator) {
        node.setMorphVertexRenderNode(allocator->newVertexRenderNode(vertices, total, VertexHasZ));
    } else {
        StreamRef<SVertexStream> stream(new SVertexStream);
        stream->assign(heapVertices.release(), total, VertexHasZ, false);
        node.setMorphVertexStream(stream.get());
    }

    const std::uint32_t again = node.getVertexRange();
    House3dCreatePrimitiveEnumerator enumerator(again & 0xffffu, again >> 16, allocator);
    node.visitPrimitives(&enumerator);
    node.setMorphPrimitives(&enumerator);
}

void HouseGrowupAnimator::attachWithAllocator(IAnimatedSceneNode* node, RenderObjectArena* allocator)
{
    IMorphAnimatedSceneNode* morph = morphNodeOf(node);
    if (!morph)
        return;
    morph->beginAnimation(2);
    morph->saveAnimationState();
    try {
        buildPrism(*morph, allocator);
    } catch (...) {
        // No half-built prism stays behind: the node shows its own footprint again.
        morph->restoreAnimationState(0);
        morph->endAnimation();
        runningTable.erase(node);
        finishedTable.erase(node);
        throw;
    }
    const float target = targetHeightOf(node);
    if (growthDuration == 0 || displayMode == 0) {
        const float finalHeight = displayMode == 1 ? target : 0.0f;
        const float applied = capped(finalHeight);
        applyHouseHeight(*morph, applied);
        finishedTable.emplace(node, FinishedHeight{applied, finalHeight});
    } else {
        GrowthRecord record;
        record.node = morph;
        record.mode = displayMode;
        record.duration = growthDuration;
        record.targetHeight = target;
        runningTable.emplace(node, record);
        // A node is either moving or settled, so a later change of cap cannot jump it.
        finishedTable.erase(node);
    }
    morph->restoreAnimationState(0);
}

void HouseGrowupAnimator::forget(IAnimatedSceneNode* node)
{
    runningTable.erase(node);
    finishedTable.erase(node);
}

void HouseGrowupAnimator::detach(IAnimatedSceneNode* node)
{
    if (node)
        node->endAnimation();
    forget(node);
}

void HouseGrowupAnimator::restart(IAnimatedSceneNode* node)
{
    const auto found = runningTable.find(node);
    if (found == runningTable.end()) {
        attachWithAllocator(node, nullptr);
        return;
    }
    found->second.lastTime = 0;
    found->second.elapsed = 0;
    found->second.paused = false;
}

void HouseGrowupAnimator::settle(IAnimatedSceneNode* node, IMorphAnimatedSceneNode& morph, std::int32_t mode,
                                 float target)
{
    const float finalHeight = mode == 1 ? target : 0.0f;
    const float applied = capped(finalHeight);
    morph.saveAnimationState();
    applyHouseHeight(morph, applied);
    morph.restoreAnimationState(0);
    finishedTable.emplace(node, FinishedHeight{applied, finalHeight});
}

bool HouseGrowupAnimator::advance(std::int64_t clock)
{
    const std::uint64_t now = static_cast<std::uint64_t>(clock);
    for (auto it = runningTable.begin(); it != runningTable.end();) {
        GrowthRecord& record = it->second;
        if (record.paused) {
            ++it;
            continue;
        }
        if (record.lastTime == 0) {
            record.lastTime = now;
            ++it;
            continue;
        }
        record.elapsed += now - record.lastTime;
        record.lastTime = now;
        if (record.elapsed >= record.duration) {
            IAnimatedSceneNode* node = it->first;
            const GrowthRecord done = record;
            it = runningTable.erase(it);
            settle(node, *done.node, done.mode, done.targetHeight);
            continue;
        }
        float f = record.duration == 0 ? 0.0f : float(record.elapsed) / float(record.duration);
        if (record.mode != 1)
            f = 1.0f - f;
        record.currentHeight = f * record.targetHeight;
        record.node->saveAnimationState();
        applyHouseHeight(*record.node, capped(record.currentHeight));
        record.node->restoreAnimationState(0);
        ++it;
    }
    return !runningTable.empty();
}

void HouseGrowupAnimator::finishAll()
{
    const auto running = std::move(runningTable);
    runningTable.clear();
    for (const auto& entry : running)
        settle(entry.first, *entry.second.node, entry.second.mode, entry.second.targetHeight);
}

void HouseGrowupAnimator::pause(IAnimatedSceneNode* node, std::int64_t clock)
{
    const auto found = runningTable.find(node);
    if (found == runningTable.end() || found->second.paused)
        return;
    GrowthRecord& record = found->second;
    record.elapsed += static_cast<std::uint64_t>(clock) - record.lastTime;
    record.lastTime = static_cast<std::uint64_t>(clock);
    record.paused = true;
}

void HouseGrowupAnimator::resume(IAnimatedSceneNode* node, std::int64_t clock)
{
    const auto found = runningTable.find(node);
    if (found == runningTable.end() || !found->second.paused)
        return;
    found->second.lastTime = static_cast<std::uint64_t>(clock);
    found->second.paused = false;
}

AnimationState HouseGrowupAnimator::getState(IAnimatedSceneNode* node) const
{
    AnimationState state;
    const auto found = runningTable.find(node);
    if (found == runningTable.end())
        return state;
    const GrowthRecord& record = found->second;
    state.lastTime = static_cast<std::int64_t>(record.lastTime);
    state.elapsed = static_cast<std::int64_t>(record.elapsed);
    state.remaining = static_cast<std::int64_t>(record.duration - record.elapsed);
    state.status = record.paused ? AnimationState::Paused : AnimationState::Running;
    return state;
}

void HouseGrowupAnimator::setScale(const tmmath::vector3r& eyePosition, float)
{
    heightCap = eyePosition.z <= 1.0f ? eyePosition.z * 0.75f : 0.0f;
    for (auto& entry : finishedTable) {
        const float height = capped(entry.second.finalHeight);
        if (height == entry.second.appliedHeight)
            continue;
        entry.second.appliedHeight = height;
        if (IMorphAnimatedSceneNode* morph = morphNodeOf(entry.first)) {
            morph->saveAnimationState();
            applyHouseHeight(*morph, height);
            morph->restoreAnimationState(0);
        }
    }
}

void HouseGrowupAnimator::setDisplayMode(std::int32_t mode)
{
    if (mode == displayMode)
        return;
    displayMode = mode;
    for (auto& entry : runningTable) {
        GrowthRecord& record = entry.second;
        const float f = record.duration == 0 ? 0.0f : float(record.elapsed) / float(record.duration);
        record.mode = mode;
        record.duration = switchDuration;
        record.elapsed = static_cast<std::uint64_t>(float(switchDuration) * (1.0f - f));
    }
    const auto settled = std::move(finishedTable);
    finishedTable.clear();
    for (const auto& entry : settled) {
        IMorphAnimatedSceneNode* morph = morphNodeOf(entry.first);
        if (!morph)
            continue;
        const float target = targetHeightOf(entry.first);
        if (switchDuration == 0) {
            settle(entry.first, *morph, mode, target);
        } else if (runningTable.find(entry.first) == runningTable.end()) {
            GrowthRecord record;
            record.node = morph;
            record.mode = mode;
            record.duration = switchDuration;
            record.targetHeight = target;
            runningTable.emplace(entry.first, record);
        }
    }
}

} // namespace tme
