#include "engine/data/StaticSublayerImpl.h"

#include "engine/construction/SceneConstruction.h"
#include "engine/data/SceneHelpers.h"
#include "engine/data/SublayerGroupSwitcher.h"
#include "engine/scene/CSceneViewPort.h"

#include <boost/bind/bind.hpp>

#include <cmath>
#include <limits>

namespace tme {
namespace tmrender {

using boost::placeholders::_1;

namespace {
constexpr std::uint32_t outside_view_bit = 0x2;

// Toward zero, saturating at the 32-bit range; NaN gives 0.
std::int32_t truncateToInt32Saturating(float value)
{
    if (std::isnan(value))
        return 0;
    const double truncated = std::trunc(double(value));
    if (truncated >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (truncated <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(truncated);
}

// The frame's bounding rectangle grown to three times its size about its centre, rounded.
tmmath::rect2i nearRect(const ViewTrapezium& frame)
{
    const tmmath::rect2r& b = frame.bounds;
    const float cx = (b.minX + b.maxX) * 0.5f, cy = (b.minY + b.maxY) * 0.5f;
    const float w = b.maxX - b.minX, h = b.maxY - b.minY;
    return {round_to_int32(cx - 1.5f * w), round_to_int32(cy - 1.5f * h), round_to_int32(cx + 1.5f * w),
            round_to_int32(cy + 1.5f * h)};
}
} // namespace

void Sublayer::Impl::processLoadingEvents()
{
    if (!viewport_)
        return;
    const ViewTrapezium frame = viewport_->getVisibleAreaInCentimetres();
    visible_ = visibility_(lastScale_);
    if (minVisibleScale_ < lastStyleScale_ && (maxVisibleScale_ == 0 || lastStyleScale_ <= maxVisibleScale_)) {
        updateLoadedNodes(frame);
        addLoadedGeometry(frame);
        return;
    }
    if (groupSwitcher_ && groupSwitcher_->isSublayerActive(layerId_, lastScale_))
        return;
    dropAllLoadedNodes();
}

void Sublayer::Impl::removeFromDrawing(const SceneNodePtr& node)
{
    if (drawingStyler_)
        drawingStyler_->removeNode(node.get());
}

void Sublayer::Impl::updateLoadedNodes(const ViewTrapezium& frame)
{
    const tmmath::rect2i near = nearRect(frame);
    for (auto entry = loadedNodes_.begin(); entry != loadedNodes_.end();) {
        const tmmath::rect2i bounds = node_bounds(*entry->first);
        SceneNodePtr& node = entry->second;
        if (!rects_intersect(bounds, near)) {
            if (node) {
                removeFromDrawing(node);
                geometryChanged_ = true;
            }
            entry = loadedNodes_.erase(entry);
            continue;
        }
        if (node) {
            const bool inView = trapezium_meets_rect(frame, bounds);
            const std::uint32_t before = node->flags;
            if (inView) {
                node->flags &= ~outside_view_bit;
                if (drawingStyler_)
                    drawingStyler_->reinsertNode(node.get());
            } else {
                node->flags |= outside_view_bit;
            }
            geometryChanged_ = geometryChanged_ || node->flags != before;
            if (visible_ == 0) {
                removeFromDrawing(node);
                node.reset();
                geometryChanged_ = true;
            }
        }
        ++entry;
    }
}

SceneNodePtr Sublayer::Impl::buildNode(const RTreeNode* leaf) const
{
    const boost::shared_ptr<ISceneConstruction> geometry = leaf_geometry(leaf);
    if (!geometry)
        return SceneNodePtr();
    return reuseConstructionNodes_ ? geometry->node : geometry->constructSceneNode();
}

void Sublayer::Impl::prepareNewNode(ISceneNode* node)
{
    if (modelLodActive(modelStyler_, lastScale_) && !modelObjectIds_.empty()) {
        visitSceneNodes(node, boost::bind(&setOverrideGeometryVisibleFlag, _1, boost::cref(modelObjectIds_), true));
        visitSceneNodes(node, boost::bind(&setAllowIdentifyFlag, _1, boost::cref(modelObjectIds_), false));
    }
    if (!selectedObjectIds_.empty())
        visitSceneNodes(node, boost::bind(&setOverrideGeometryVisibleFlag, _1, boost::cref(selectedObjectIds_), true));
    if (nodePredicate_)
        visitSceneNodes(node, nodePredicate_);
}

void Sublayer::Impl::addLoadedGeometry(const ViewTrapezium& frame)
{
    if (!geometrySource_)
        return;
    queryResult_.clear();
    geometrySource_->get_nodes(&frame, queryResult_);
    if (groupSwitcher_)
        groupSwitcher_->setSublayerState(layerId_, geometrySource_, frame, lastStyleScale_, queryResult_);
    for (const RTreeNode* leaf : queryResult_) {
        SceneNodePtr& slot = loadedNodes_[leaf];
        // Without a drawing styler nothing of the sublayer's own geometry is drawn.
        if (visible_ == 0 || slot || !drawingStyler_)
            continue;
        const SceneNodePtr node = buildNode(leaf);
        if (!node)
            continue;
        drawingStyler_->addNode(node.get());
        slot = node;
        prepareNewNode(node.get());
        geometryChanged_ = true;
    }
}

void Sublayer::Impl::dropAllLoadedNodes()
{
    for (const auto& entry : loadedNodes_) {
        if (!entry.second)
            continue;
        removeFromDrawing(entry.second);
        geometryChanged_ = true;
    }
    loadedNodes_.clear();
}

void Sublayer::Impl::purgeOutOfViewNodes()
{
    if (!viewport_)
        return;
    const tmmath::rect2r b = viewport_->getVisibleAreaInCentimetres().bounds;
    const tmmath::rect2i view{truncateToInt32Saturating(b.minX), truncateToInt32Saturating(b.minY),
                              truncateToInt32Saturating(b.maxX), truncateToInt32Saturating(b.maxY)};
    for (auto entry = loadedNodes_.begin(); entry != loadedNodes_.end();) {
        if (rects_intersect(node_bounds(*entry->first), view)) {
            ++entry;
            continue;
        }
        if (entry->second) {
            removeFromDrawing(entry->second);
            geometryChanged_ = true;
        }
        entry = loadedNodes_.erase(entry);
    }
}

} // namespace tmrender
} // namespace tme
