#include "engine/data/ObjectPartEnumerator.h"

#include "engine/construction/RTreeNode.h"
#include "engine/construction/SceneConstruction.h"
#include "engine/data/GeometrySection.h"
#include "engine/data/PlanBindingSceneConstruction.h"
#include "engine/data/ReferencesSection.h"
#include "engine/data/SublayerRTree.h"
#include "engine/data/TreeSection.h"
#include "engine/io/IReadFile.h"

#include <boost/make_shared.hpp>

#include <stdexcept>

namespace tme {
namespace tmrender {

namespace {

// The construction whose parts count: a plan binding's wrapped one, else the construction itself.
const ISceneConstruction& parts_holder(const ISceneConstruction& construction)
{
    if (construction.getType() == ISceneConstruction::plan_binding_kind)
        return *static_cast<const PlanBindingSceneConstruction&>(construction).getConstruction();
    return construction;
}

// The number of parts, and the object id of the first part, of the kinds that have parts.
struct PartsView
{
    std::size_t count = 0;
    std::uint32_t first_id = 0;
};

template <typename Data>
PartsView view_items(const ISceneConstruction& construction)
{
    const auto& items = static_cast<const Data&>(construction).items;
    PartsView view;
    view.count = items.size();
    if (!items.empty())
        view.first_id = items.front().identifier;
    return view;
}

PartsView parts_of(const ISceneConstruction& construction)
{
    const ISceneConstruction& holder = parts_holder(construction);
    switch (holder.getType()) {
    case ISceneConstruction::primitive_set_kind: {
        const auto& items = static_cast<const PrimitiveSetConstructionData&>(holder).items;
        PartsView view;
        view.count = items.size();
        if (!items.empty())
            view.first_id = items.front()->identifier;
        return view;
    }
    case ISceneConstruction::raster_kind:
        return view_items<RasterConstructionData>(holder);
    case ISceneConstruction::labelable_raster_kind:
        return view_items<LabelableRasterConstructionData>(holder);
    case ISceneConstruction::poi_with_text_kind:
        return view_items<PoiWithTextConstructionData>(holder);
    default:
        return {}; // text and kinds without parts
    }
}

} // namespace

SublayerRectObjectPartEnumerator::SublayerRectObjectPartEnumerator(
    tml::IReadFile* file, std::uint32_t sublayer, const tmmath::rect2i& rect,
    const boost::shared_ptr<ReferencesSection>& references, const boost::shared_ptr<TreeSection>& tree,
    const boost::shared_ptr<GeometrySection>& geometry, const tmmath::matrix4r& dataToScene)
    : file_(file), rect_(rect), geometry_(geometry), references_(references), tree_(tree), dataToScene_(dataToScene)
{
    reset(sublayer);
}

SublayerRectObjectPartEnumerator::~SublayerRectObjectPartEnumerator() = default;

void SublayerRectObjectPartEnumerator::reset(std::uint32_t sublayer)
{
    sublayer_ = sublayer;
    stack_ = decltype(stack_)();
    current_.reset();
    partsTaken_ = partCount_ = partNumber_ = 0;
    root_.reset();
    if (tree_ && sublayer < tree_->sublayer_count())
        root_ = tree_->get_root(sublayer);
    pending_ = nullptr;
    if (root_) {
        stack_.push(root_.get());
        pending_ = root_->firstChild(); // the root itself is not tested before its children
    }
    geometryType_ = references_ && sublayer < references_->sublayerCount() ? references_->sublayerType(sublayer) : 0;
}

boost::shared_ptr<ISceneConstruction> SublayerRectObjectPartEnumerator::readNode(const RTreeNode& node) const
{
    const RTreeLeafData* leaf = node.leafData();
    if (!leaf || leaf->object_count == 0 || !rects_intersect(node_bounds(node), rect_) || !geometry_)
        return {};
    if (node.geometryEnd() <= leaf->geometry_start)
        return {}; // an empty block, or one ending before it starts: nothing to read
    return geometry_->read_geometry(file_, sublayer_, leaf->geometry_start, node.geometryEnd() - leaf->geometry_start,
                                    leaf->first_object, leaf->capacity_hint, geometryType_, nullptr);
}

bool SublayerRectObjectPartEnumerator::advance()
{
    while (!stack_.empty()) {
        if (pending_) {
            RTreeNode* node = pending_;
            stack_.push(node);
            pending_ = rects_intersect(node_bounds(*node), rect_) ? node->firstChild() : nullptr;
            continue;
        }
        RTreeNode* node = stack_.top();
        stack_.pop();
        pending_ = node == root_.get() ? nullptr : node->nextSibling();
        current_ = readNode(*node);
        if (!current_)
            continue;
        const std::size_t count = parts_of(*current_).count;
        if (count == 0) {
            current_.reset();
            continue;
        }
        partsTaken_ = 0;
        partCount_ = static_cast<std::uint32_t>(count);
        partNumber_ = node->leafData()->first_object - 1; // the first part taken gets the first number
        return true;
    }
    return false;
}

boost::shared_ptr<ISceneConstruction> SublayerRectObjectPartEnumerator::takePart()
{
    if (partsTaken_ == partCount_) {
        current_.reset();
        partsTaken_ = partCount_ = 0;
        return {};
    }
    const std::uint32_t index = partsTaken_++;
    ++partNumber_;
    return current_->createFiltered({index});
}

ObjectPart SublayerRectObjectPartEnumerator::next()
{
    boost::shared_ptr<ISceneConstruction> part = takePart();
    while (!part) {
        if (!advance())
            return {};
        part = takePart();
    }
    ObjectPart result;
    result.construction = part;
    result.object_id = parts_of(*part).first_id;
    result.part_number = partNumber_;
    return result;
}

RectObjectPartEnumerator::RectObjectPartEnumerator(tml::IReadFile* file, std::uint32_t layer,
                                                   const tmmath::rect2i& rect,
                                                   const boost::shared_ptr<ReferencesSection>& references,
                                                   const boost::shared_ptr<TreeSection>& tree,
                                                   const boost::shared_ptr<GeometrySection>& geometry,
                                                   const tmmath::matrix4r& dataToScene)
    : file_(file), layer_(layer)
{
    if (!references || layer >= references->layerCount())
        throw std::runtime_error("Invalid layer ID");
    for (const auto& entry : references->layerAt(layer).sublayers)
        sublayers_.push_back(entry.index);
    if (!sublayers_.empty())
        sublayer_ = boost::make_shared<SublayerRectObjectPartEnumerator>(file, sublayers_.front(), rect, references,
                                                                         tree, geometry, dataToScene);
    if (file_)
        file_->addReference();
}

RectObjectPartEnumerator::~RectObjectPartEnumerator()
{
    sublayer_.reset();
    if (file_)
        file_->releaseReference();
}

ObjectPart RectObjectPartEnumerator::next()
{
    if (!sublayer_)
        return {}; // a layer without sublayers
    ObjectPart part = sublayer_->next();
    while (!part.construction && position_ + 1 < sublayers_.size()) {
        ++position_;
        sublayer_->reset(sublayers_[position_]);
        part = sublayer_->next();
    }
    return part;
}

} // namespace tmrender
} // namespace tme
