#include "engine/data/IndoorMappingSection.h"

#include "engine/construction/RTreeNode.h"
#include "engine/construction/SharedPlanLoadProgress.h"
#include "engine/data/SectionBytes.h"
#include "engine/data/TreeSection.h"

#include <boost/make_shared.hpp>

#include <climits>
#include <map>
#include <set>

namespace tme {
namespace tmrender {

namespace {

const char kIndoorCorrupt[] = "Indoor section is corrupt";
const BasePlanID kNoPlan(0xFFFFFFFFu, 0xFFFFFFFFu);

// The section's values one after the other, checked against its size.
class SectionCursor
{
public:
    explicit SectionCursor(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
    template <typename T>
    T take()
    {
        require(position_ + sizeof(T) <= bytes_.size(), kIndoorCorrupt);
        const T value = load_le<T>(bytes_.data() + position_);
        position_ += sizeof(T);
        return value;
    }
    // Whether `count` items of `itemSize` bytes still fit.
    void need(std::uint64_t count, std::uint64_t itemSize) const
    {
        require(position_ + count * itemSize <= bytes_.size(), kIndoorCorrupt);
    }

private:
    std::vector<unsigned char> bytes_;
    std::uint64_t position_ = 0;
};

struct PlanRecord
{
    BasePlanID plan;
    std::vector<BasePlanID> links;
};

} // namespace

IndoorMappingSection::IndoorMappingSection(tml::IReadFile* file, std::uint32_t offset, std::uint32_t size,
                                           const boost::shared_ptr<TreeSection>& tree)
    : load_progress_(boost::make_shared<SharedPlanLoadProgress>())
{
    SectionCursor cursor(read_zero_filled_at(file, offset, size));
    auto takePlan = [&cursor] {
        const std::uint32_t layer = cursor.take<std::uint32_t>();
        return BasePlanID(layer, cursor.take<std::uint32_t>());
    };
    std::vector<PlanRecord> plans(cursor.take<std::uint16_t>());
    for (PlanRecord& record : plans) {
        record.plan = takePlan();
        const std::uint16_t links = cursor.take<std::uint16_t>();
        cursor.need(links, 8);
        for (std::uint16_t i = 0; i < links; ++i)
            record.links.push_back(takePlan());
    }

    const std::uint32_t sublayerRecords = cursor.take<std::uint32_t>();
    cursor.need(sublayerRecords, 9);
    for (std::uint32_t r = 0; r < sublayerRecords; ++r) {
        const std::uint32_t sublayer = cursor.take<std::uint32_t>();
        const bool planOnly = cursor.take<std::uint8_t>() != 0;
        const std::uint32_t entries = cursor.take<std::uint32_t>();
        cursor.need(entries, planOnly ? 2 : 6);
        (planOnly ? plan_sublayers_ : ordinal_sublayers_).insert(sublayer);

        // The entries belong to the sublayer's leaves in file order, which a depth-first walk
        // of the tree visits (all leaves lie at one depth).
        // A sublayer the tree does not have gets no plans; its entries are passed over.
        boost::shared_ptr<RTreeNode> root =
            sublayer < tree->sublayer_count() ? tree->get_root(sublayer) : boost::shared_ptr<RTreeNode>();
        std::vector<RTreeNode*> pending;
        if (root)
            pending.push_back(root.get());
        std::uint32_t k = 0;
        while (!pending.empty()) {
            RTreeNode* node = pending.back();
            pending.pop_back();
            if (node->nextSibling() && node != root.get())
                pending.push_back(node->nextSibling());
            if (!node->isLeaf()) {
                if (node->firstChild())
                    pending.push_back(node->firstChild());
                continue;
            }
            if (k++ >= entries)
                continue; // fewer entries than leaves: the rest lie on no plan
            const std::uint16_t number = cursor.take<std::uint16_t>();
            const std::int32_t ordinal = planOnly ? PlanID::no_ordinal : cursor.take<std::int32_t>();
            if (number >= plans.size() || plans[number].plan == kNoPlan)
                continue;
            const PlanID plan(plans[number].plan, ordinal);
            node_plans_.emplace(node, plan);
            load_progress_->add_expected_part(sublayer, plan);
        }
        // Entries beyond the tree's leaves are passed over.
        for (; k < entries; ++k) {
            cursor.take<std::uint16_t>();
            if (!planOnly)
                cursor.take<std::int32_t>();
        }
    }

    for (const PlanRecord& record : plans)
        plan_links_[record.plan] = record.links;

    std::unordered_map<BasePlanID, PlanExtent, BasePlanIDHash> extents;
    for (const auto& entry : node_plans_) {
        const BasePlanID& base = entry.second.get_base();
        auto it = extents.find(base);
        if (it == extents.end())
            it = extents.emplace(base, PlanExtent{base, INT_MAX, INT_MAX, INT_MIN, INT_MIN}).first;
        const RTreeNode* node = entry.first;
        if (node->maxX() >= node->minX() && node->maxY() >= node->minY()) {
            PlanExtent& e = it->second;
            e.minX = std::min(e.minX, node->minX());
            e.minY = std::min(e.minY, node->minY());
            e.maxX = std::max(e.maxX, node->maxX());
            e.maxY = std::max(e.maxY, node->maxY());
        }
    }
    plan_extents_.reserve(extents.size());
    for (const auto& entry : extents)
        plan_extents_.push_back(entry.second);

    for (std::uint32_t sublayer : plan_sublayers_)
        sublayer_kinds_.emplace(sublayer, kind_count_);
    ++kind_count_;
    for (std::uint32_t sublayer : ordinal_sublayers_)
        sublayer_kinds_.emplace(sublayer, kind_count_);
    ++kind_count_;
}

boost::optional<PlanID> IndoorMappingSection::get_plan_id(RTreeNode* node) const
{
    const auto it = node_plans_.find(node);
    if (it == node_plans_.end())
        return boost::none;
    return it->second;
}

boost::optional<std::uint32_t> IndoorMappingSection::get_sublayer_kind(std::uint32_t sublayer) const
{
    const auto it = sublayer_kinds_.find(sublayer);
    if (it == sublayer_kinds_.end())
        return boost::none;
    return it->second;
}

const std::vector<BasePlanID>& IndoorMappingSection::get_plan_links(const BasePlanID& plan) const
{
    static const std::vector<BasePlanID> none;
    const auto it = plan_links_.find(plan);
    return it == plan_links_.end() ? none : it->second;
}

std::unordered_map<BasePlanID, std::vector<std::int32_t>, BasePlanIDHash> IndoorMappingSection::get_plan_ordinals() const
{
    std::map<BasePlanID, std::set<std::int32_t>> ordinals;
    for (const auto& entry : node_plans_)
        if (!entry.second.has_default_ordinal())
            ordinals[entry.second.get_base()].insert(entry.second.get_ordinal());
    std::unordered_map<BasePlanID, std::vector<std::int32_t>, BasePlanIDHash> result;
    for (const auto& entry : ordinals)
        result.emplace(entry.first, std::vector<std::int32_t>(entry.second.begin(), entry.second.end()));
    return result;
}

} // namespace tmrender
} // namespace tme
