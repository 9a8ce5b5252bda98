#include "engine/animators/TrafficLineAnimator.h"

#include "engine/animators/AnimatorColours.h"
#include "engine/data/SharedStream.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/IAnimatedSceneNode.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/SColorStream.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace tme {

using namespace tmrender;
using tmmath::vector2r;

namespace {

constexpr std::uint32_t material_capability = 0x800;

std::uint64_t addSaturated(std::uint64_t a, std::uint64_t b)
{
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

// A tick count from a float: NaN and negative values give 0, values past the range the largest.
std::uint64_t saturatedTicks(float ticks)
{
    if (!(ticks > 0.0f))
        return 0;
    if (ticks >= 18446744073709551616.0f)
        return std::numeric_limits<std::uint64_t>::max();
    return std::uint64_t(ticks);
}

std::vector<std::uint32_t> coloursOf(const StreamRef<SColorStream>& stream)
{
    std::vector<std::uint32_t> colours;
    if (stream && stream->data)
        colours.assign(stream->data, stream->data + stream->count);
    return colours;
}

// Every pair of the stream becomes (fill, border) of `colours`.
void fillPairs(SColorStream& stream, const std::vector<std::uint32_t>& colours)
{
    for (std::uint32_t j = 0; j + 1 < stream.count; j += 2) {
        stream.data[j] = colourOrBlack(colours, 0);
        stream.data[j + 1] = colourOrBlack(colours, 1);
    }
}

SColorStream* newColourStream(std::uint32_t count)
{
    auto* stream = new SColorStream(std::vector<std::uint32_t>(count, 0));
    return stream;
}

void writeHeights(IAnimatedSceneNode* animated, std::uint32_t first, std::uint32_t end, float height)
{
    IMorphAnimatedSceneNode* node = dynamic_cast<IMorphAnimatedSceneNode*>(animated);
    if (!node)
        return;
    SVertexStream* stream = node->getMorphVertexStream();
    if (!stream || !stream->data || (stream->format & VertexHasZ) == 0)
        return;
    node->saveAnimationState();
    end = std::min(end, stream->count);
    for (std::uint32_t i = first; i < end; ++i)
        std::memcpy(stream->data + std::size_t(i) * stream->stride + 2 * sizeof(float), &height, sizeof height);
    node->morphDataChanged(stream->data);
    node->restoreAnimationState(0);
}

void setHeightAll(IAnimatedSceneNode* node, float height)
{
    writeHeights(node, 0, std::numeric_limits<std::uint32_t>::max(), height);
}

// Whether p lies in the triangle (a, b, c); on an edge counts.
bool inTriangle(const vector2r& a, const vector2r& b, const vector2r& c, const vector2r& p)
{
    const auto cross = [](const vector2r& u, const vector2r& v, const vector2r& w) {
        return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
    };
    const float first = cross(a, b, p);
    if (first != 0.0f) {
        const float second = cross(b, c, p);
        const float third = cross(c, a, p);
        const auto opposite = [](float x, float y) { return (x > 0.0f && y < 0.0f) || (x < 0.0f && y > 0.0f); };
        return !opposite(first, second) && !opposite(first, third);
    }
    if (a != b)
        return true;
    if (b != c)
        return cross(b, c, p) == 0.0f;
    return p == a;
}

bool segmentsMeet(const vector2r& p0, const vector2r& p1, const vector2r& q0, const vector2r& q1)
{
    const float rx = p1.x - p0.x, ry = p1.y - p0.y;
    const float sx = q1.x - q0.x, sy = q1.y - q0.y;
    const float den = rx * sy - ry * sx;
    if (den == 0.0f)
        return false;
    const float t = ((q0.x - p0.x) * sy - (q0.y - p0.y) * sx) / den;
    const float u = ((q0.x - p0.x) * ry - (q0.y - p0.y) * rx) / den;
    return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

} // namespace

std::uint32_t lerpColor(std::uint32_t a, std::uint32_t b, float t)
{
    std::uint32_t out = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const float ca = float((a >> shift) & 0xFF);
        const float cb = float((b >> shift) & 0xFF);
        const float c = std::floor(ca + (cb - ca) * t);
        const std::uint32_t channel = c <= 0.0f ? 0u : c >= 255.0f ? 255u : std::uint32_t(c);
        out |= channel << shift;
    }
    return out;
}

IAnimatedSceneNode* trafficNodeKey(IAnimatedSceneNode* node)
{
    if (!node || dynamic_cast<ISkinAnimatedSceneNode*>(node))
        return node;
    auto* scene = dynamic_cast<ISceneNode*>(node);
    if (!scene)
        return nullptr;
    for (ISceneNode* up = scene->getParent(); up; up = up->getParent())
        if ((up->typeCode() & material_capability) != 0)
            return up->getAnimatedNode();
    return nullptr;
}

struct TrafficLineAnimator::Data
{
    std::vector<std::uint32_t> symbolColors;
    std::vector<std::uint32_t> animationColors;
    std::unordered_map<IAnimatedSceneNode*, boost::shared_ptr<TrafficAnimationInfo>> nodeInfos;
    vector2r viewQuad[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    tmmath::rect2r viewBounds{0, 0, 0, 0};
    tmmath::vector3r cameraPosition{0, 0, 0};
    float morphCoefficient = 0.0f;
    std::uint32_t skinTime = 0;
    std::uint32_t morphTime = 0;
    TrafficLineAnimatorSetup::Values morphValues;
    TrafficLineAnimatorSetup::Values skinValues;
};

TrafficLineAnimator::TrafficLineAnimator(const TrafficLineAnimatorSetup& setup)
    : arrowAttributes_(setup.arrows), delayCoefficient_(std::max(setup.skinDelayCoeff, setup.morphDelayCoeff)),
      data_(new Data)
{
    data_->symbolColors = coloursOf(setup.to);
    data_->animationColors = coloursOf(setup.from);
    data_->morphCoefficient = setup.morphCoeff;
    data_->skinTime = setup.skinTime;
    data_->morphTime = setup.morphTime;
    data_->morphValues = setup.morphValues;
    data_->skinValues = setup.skinValues;
}

TrafficLineAnimator::~TrafficLineAnimator() = default;

bool TrafficLineAnimator::isTimed() const
{
    return data_->skinTime != 0 || data_->morphTime != 0;
}

float TrafficLineAnimator::finalHeight() const
{
    const auto& values = data_->morphValues;
    return values && !values->empty() ? values->back() * data_->morphCoefficient : 0.0f;
}

float TrafficLineAnimator::startHeight() const
{
    const auto& values = data_->morphValues;
    return values && !values->empty() ? values->front() * data_->morphCoefficient : 0.0f;
}

const TrafficLineAnimator::TrafficAnimationInfo* TrafficLineAnimator::infoOf(IAnimatedSceneNode* node) const
{
    const auto found = data_->nodeInfos.find(trafficNodeKey(node));
    return found == data_->nodeInfos.end() ? nullptr : found->second.get();
}

TrafficLineAnimator::TrafficAnimationInfo& TrafficLineAnimator::infoFor(IAnimatedSceneNode* key)
{
    boost::shared_ptr<TrafficAnimationInfo>& info = data_->nodeInfos[key];
    if (!info) {
        info = boost::make_shared<TrafficAnimationInfo>();
        info->colors.reset(newColourStream(2));
        fillPairs(*info->colors, data_->animationColors);
    }
    return *info;
}

void TrafficLineAnimator::handColors(TrafficAnimationInfo& info)
{
    if (!info.materialNode)
        return;
    info.materialNode->saveAnimationState();
    info.materialNode->setSavedColorStream(info.colors.get());
    info.materialNode->restoreAnimationState(0);
}

void TrafficLineAnimator::attach(IAnimatedSceneNode* node)
{
    if (auto* material = dynamic_cast<ISkinAnimatedSceneNode*>(node))
        attachMaterial(material);
    else if (auto* lines = dynamic_cast<IMorphAnimatedSceneNode*>(node))
        attachLines(lines);
}

void TrafficLineAnimator::attachMaterial(ISkinAnimatedSceneNode* node)
{
    TrafficAnimationInfo& info = infoFor(node);
    info.materialNode = node;
    node->beginAnimation(1);
    stepColors(info, 0);
}

std::uint64_t TrafficLineAnimator::delayFor(const TrafficPrimitiveData& arrow) const
{
    const tmmath::vector3r& c = data_->cameraPosition;
    const float mx = (arrow.firstPoint.x + arrow.lastPoint.x) * 0.5f;
    const float my = (arrow.firstPoint.y + arrow.lastPoint.y) * 0.5f;
    const float d = std::sqrt((c.x - mx) * (c.x - mx) + (c.y - my) * (c.y - my) + c.z * c.z);
    const float w = data_->viewBounds.maxX - data_->viewBounds.minX;
    return saturatedTicks(float(delayCoefficient_) * d / w);
}

void TrafficLineAnimator::attachLines(IMorphAnimatedSceneNode* node)
{
    IAnimatedSceneNode* key = trafficNodeKey(node);
    if (!node->beginAnimation(2))
        return;
    node->saveAnimationState();
    TrafficLinePrimitiveEnumerator arrows(node->getOriginalVertexStream(), arrowAttributes_);
    node->visitPrimitives(&arrows);

    const auto found = key ? data_->nodeInfos.find(key) : data_->nodeInfos.end();
    if (found != data_->nodeInfos.end() && !arrows.arrows.empty()) {
        TrafficAnimationInfo& info = *found->second;
        arrows.rebaseColorSlots(2 * info.slotCount);
        info.slotCount += std::int32_t(arrows.arrows.size());
        // The older arrows keep their colours; the new ones start at the animation colours.
        StreamRef<SColorStream> colours(newColourStream(2 * std::uint32_t(info.slotCount)));
        fillPairs(*colours, data_->animationColors);
        if (info.colors && info.colors->data)
            std::copy(info.colors->data, info.colors->data + std::min(info.colors->count, colours->count),
                      colours->data);
        const tmmath::vector3r& camera = data_->cameraPosition;
        if (camera.x != 0.0f || camera.y != 0.0f || camera.z != 0.0f) {
            std::uint64_t nearest = std::numeric_limits<std::uint64_t>::max();
            for (const auto& arrow : arrows.arrows) {
                arrow->delay = delayFor(*arrow);
                arrow->hidden = !isInView(arrow->bounds);
                nearest = std::min(nearest, arrow->delay);
            }
            for (const auto& arrow : arrows.arrows)
                arrow->delay -= nearest;
        }
        for (const auto& arrow : arrows.arrows) {
            arrow->node = node;
            arrow->owner = node;
            info.primitives.push_back(arrow);
        }
        info.colors = colours;
        handColors(info);
    }
    node->setMorphPrimitives(&arrows);
    const std::vector<float> vertices = arrows.vertices();
    StreamRef<SVertexStream> stream(new SVertexStream);
    stream->allocate(arrows.vertexCount(), VertexHasZ);
    if (!vertices.empty())
        std::memcpy(stream->data, vertices.data(), vertices.size() * sizeof(float));
    node->setMorphVertexStream(stream.get());
    setHeightAll(node, data_->morphTime != 0 ? startHeight() : finalHeight());
    node->restoreAnimationState(0);
}

bool TrafficLineAnimator::stepColors(TrafficAnimationInfo& info, std::uint64_t now)
{
    Data& d = *data_;
    if (d.skinTime == 0) {
        fillPairs(*info.colors, d.symbolColors);
        handColors(info);
        return true;
    }
    info.lastTime = now;
    if (info.startTime == 0) {
        fillPairs(*info.colors, d.animationColors);
        info.startTime = now;
        handColors(info);
        return true;
    }
    bool stepped = false;
    const std::size_t keyframes = d.skinValues ? d.skinValues->size() : 0;
    for (const auto& arrow : info.primitives) {
        if (arrow->hidden)
            continue;
        const std::uint64_t s = addSaturated(info.startTime, arrow->delay);
        if (now <= s)
            continue;
        stepped = true;
        if (now >= addSaturated(s, d.skinTime))
            continue;
        const float progress = float(now - s) / float(d.skinTime);
        float f = progress;
        if (keyframes != 0) {
            const std::size_t i = std::min(keyframes - 1, std::size_t(progress * float(keyframes - 1)));
            f = (*d.skinValues)[i];
        }
        const std::uint32_t slot = std::uint32_t(arrow->colorSlot);
        if (slot + 1 < info.colors->count) {
            info.colors->data[slot] = lerpColor(colourOrBlack(d.animationColors, 0), colourOrBlack(d.symbolColors, 0), f);
            info.colors->data[slot + 1] = lerpColor(colourOrBlack(d.animationColors, 1), colourOrBlack(d.symbolColors, 1), f);
        }
    }
    if (stepped)
        handColors(info);
    return stepped;
}

bool TrafficLineAnimator::stepMorph(TrafficAnimationInfo& info, std::uint64_t now)
{
    Data& d = *data_;
    if (d.morphTime == 0) {
        bool written = false;
        for (const auto& arrow : info.primitives)
            if (!arrow->hidden) {
                setHeightAll(arrow->node, finalHeight());
                written = true;
            }
        return written;
    }
    info.lastTime = now;
    if (info.startTime == 0) {
        info.startTime = now;
        return true;
    }
    bool stepped = false;
    const std::size_t keyframes = d.morphValues ? d.morphValues->size() : 0;
    for (const auto& arrow : info.primitives) {
        if (arrow->hidden)
            continue;
        const std::uint64_t s = addSaturated(info.startTime, arrow->delay);
        if (now <= s)
            continue;
        stepped = true;
        if (now >= addSaturated(s, d.morphTime))
            continue;
        float height = 0.0f;
        if (keyframes != 0) {
            const std::uint64_t step = d.morphTime / keyframes + 1;
            const std::size_t i = std::min(keyframes - 1, std::size_t((now - s) / step));
            height = (*d.morphValues)[i] * d.morphCoefficient;
        }
        writeHeights(arrow->node, arrow->firstVertex, arrow->endVertex, height);
    }
    return stepped;
}

bool TrafficLineAnimator::advance(std::int64_t clock)
{
    Data& d = *data_;
    const std::uint64_t now = std::uint64_t(clock);
    if (d.nodeInfos.empty() || now == lastAnimateTime_)
        return false;
    lastAnimateTime_ = now;
    bool result = false;
    std::vector<IAnimatedSceneNode*> emptied;
    const std::uint64_t longest = std::max(d.skinTime, d.morphTime);
    for (auto& entry : d.nodeInfos) {
        TrafficAnimationInfo& info = *entry.second;
        if (info.paused)
            continue;
        const bool skin = info.materialNode ? stepColors(info, now) : false;
        const bool morph = stepMorph(info, now);
        if (skin || morph) {
            result = true;
            bool removed = false;
            auto& arrows = info.primitives;
            for (auto it = arrows.begin(); it != arrows.end();) {
                TrafficPrimitiveData& arrow = **it;
                const std::uint64_t end = addSaturated(addSaturated(info.startTime, arrow.delay), longest);
                // An arrow whose fade ends at this very tick takes its final state now: neither
                // step writes it at that tick. Without any animation, only arrows whose delay is
                // below the clock finish.
                const bool finished = !arrow.hidden && (now > end || (longest != 0 && now == end));
                const bool cutShort = !arrow.hidden && !finished && !skin && d.morphTime == 0 && morph;
                if (!finished && !cutShort) {
                    ++it;
                    continue;
                }
                if (finished)
                    writeHeights(arrow.node, arrow.firstVertex, arrow.endVertex, finalHeight());
                const std::uint32_t slot = std::uint32_t(arrow.colorSlot);
                if (slot + 1 < info.colors->count) {
                    info.colors->data[slot] = colourOrBlack(d.symbolColors, 0);
                    info.colors->data[slot + 1] = colourOrBlack(d.symbolColors, 1);
                }
                it = arrows.erase(it);
                removed = true;
            }
            if (removed)
                handColors(info);
        }
        if (info.primitives.empty())
            emptied.push_back(entry.first);
    }
    for (IAnimatedSceneNode* key : emptied) {
        finishNode(key);
        d.nodeInfos.erase(key);
    }
    return result;
}

void TrafficLineAnimator::finishNode(IAnimatedSceneNode* node)
{
    const auto found = data_->nodeInfos.find(trafficNodeKey(node));
    if (found == data_->nodeInfos.end())
        return;
    TrafficAnimationInfo& info = *found->second;
    if (info.materialNode) {
        fillPairs(*info.colors, data_->symbolColors);
        handColors(info);
    }
    for (const auto& arrow : info.primitives)
        if (!arrow->hidden)
            setHeightAll(arrow->node, finalHeight());
}

void TrafficLineAnimator::finishAll()
{
    std::vector<IAnimatedSceneNode*> keys;
    for (const auto& entry : data_->nodeInfos)
        keys.push_back(entry.first);
    for (IAnimatedSceneNode* key : keys)
        finishNode(key);
    data_->nodeInfos.clear();
}

void TrafficLineAnimator::dropArrowsOf(IAnimatedSceneNode* node)
{
    for (auto& entry : data_->nodeInfos) {
        auto& arrows = entry.second->primitives;
        arrows.erase(std::remove_if(arrows.begin(), arrows.end(),
                                    [node](const boost::shared_ptr<TrafficPrimitiveData>& arrow) {
                                        return arrow->owner == node;
                                    }),
                     arrows.end());
    }
}

void TrafficLineAnimator::forget(IAnimatedSceneNode* node)
{
    data_->nodeInfos.erase(node);
    dropArrowsOf(node);
}

void TrafficLineAnimator::detach(IAnimatedSceneNode* node)
{
    if (!node)
        return;
    finishNode(node);
    data_->nodeInfos.erase(node);
    dropArrowsOf(node);
    if (!dynamic_cast<ISkinAnimatedSceneNode*>(node) && dynamic_cast<IMorphAnimatedSceneNode*>(node))
        node->endAnimation();
}

void TrafficLineAnimator::restart(IAnimatedSceneNode* node)
{
    const auto found = data_->nodeInfos.find(trafficNodeKey(node));
    if (found == data_->nodeInfos.end()) {
        attach(node);
        return;
    }
    found->second->lastTime = 0;
    found->second->paused = false;
}

void TrafficLineAnimator::pause(IAnimatedSceneNode* node, std::int64_t clock)
{
    const auto found = data_->nodeInfos.find(trafficNodeKey(node));
    if (found == data_->nodeInfos.end() || found->second->paused)
        return;
    found->second->paused = true;
    found->second->lastTime = found->second->startTime = std::uint64_t(clock);
}

void TrafficLineAnimator::resume(IAnimatedSceneNode* node, std::int64_t clock)
{
    const auto found = data_->nodeInfos.find(trafficNodeKey(node));
    if (found == data_->nodeInfos.end() || !found->second->paused)
        return;
    found->second->paused = false;
    found->second->lastTime = found->second->startTime = std::uint64_t(clock);
}

bool TrafficLineAnimator::isInView(const tmmath::rect2r& b) const
{
    const tmmath::rect2r& view = data_->viewBounds;
    if (b.maxX < view.minX || b.maxY < view.minY || b.minX > view.maxX || b.minY > view.maxY)
        return false;
    const vector2r* c = data_->viewQuad;
    if (c[0].x >= b.minX && c[0].x <= b.maxX && c[0].y >= b.minY && c[0].y <= b.maxY)
        return true;
    const vector2r corner = {b.minX, b.minY};
    if (inTriangle(c[0], c[1], c[2], corner) || inTriangle(c[1], c[2], c[3], corner))
        return true;
    const vector2r box[4] = {{b.minX, b.minY}, {b.maxX, b.minY}, {b.maxX, b.maxY}, {b.minX, b.maxY}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (segmentsMeet(box[i], box[(i + 1) % 4], c[j], c[(j + 1) % 4]))
                return true;
    return false;
}

void TrafficLineAnimator::updateView(const CSceneViewPort& viewport)
{
    Data& d = *data_;
    d.cameraPosition = viewport.eye;
    const ISceneViewPort::Trapezium& area = viewport.getVisibleArea();
    for (int i = 0; i < 4; ++i)
        d.viewQuad[i] = area.corners[i];
    d.viewBounds = area.bounds;
    for (auto& entry : d.nodeInfos) {
        TrafficAnimationInfo& info = *entry.second;
        if (!info.materialNode || info.paused)
            continue;
        for (const auto& arrow : info.primitives) {
            if (!arrow->hidden || !isInView(arrow->bounds))
                continue;
            arrow->hidden = false;
            const std::uint64_t since = info.lastTime > info.startTime ? info.lastTime - info.startTime : 0;
            arrow->delay = addSaturated(delayFor(*arrow), since);
        }
    }
}

} // namespace tme
