#include "engine/data/PartMappingSections.h"

#include "engine/data/ReferencesSection.h"
#include "engine/data/SectionBytes.h"
#include "engine/data/TreeSection.h"
#include "engine/style/MapVersion.h"

#include <algorithm>
#include <set>

namespace tme {
namespace tmrender {

namespace {

const char kTable[] = "Part mapping section table does not fit in the section";
const std::uint32_t kNone = 0xFFFFFFFFu;

// The sizes of a section's list table (`perList` values per list) at `offset`, checked to fit
// with their lists in `size` bytes; `listStart` is where the first list begins.
std::vector<std::uint32_t> read_table(tml::IReadFile* file, std::uint32_t offset, std::uint32_t size,
                                      std::uint32_t lists, std::uint32_t perList, std::uint64_t& listStart)
{
    const std::uint64_t tableBytes = std::uint64_t(lists) * perList * 4;
    require(tableBytes <= size, kTable);
    const std::vector<unsigned char> bytes = read_zero_filled_at(file, offset, static_cast<std::uint32_t>(tableBytes));
    std::vector<std::uint32_t> sizes(std::size_t(lists) * perList);
    std::uint64_t total = tableBytes;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        sizes[i] = load_le<std::uint32_t>(bytes.data() + 4 * i);
        total += sizes[i];
    }
    require(total <= size, kTable);
    listStart = std::uint64_t(offset) + tableBytes;
    return sizes;
}

// `count` u32 values at `start` of the file, zero where the read runs short.
std::vector<std::uint32_t> read_values(tml::IReadFile* file, std::uint64_t start, std::uint32_t count)
{
    std::vector<std::uint32_t> values(count, 0);
    if (count == 0 || start > 0x7FFFFFFFu)
        return values;
    const std::vector<unsigned char> bytes = read_zero_filled_at(file, static_cast<std::uint32_t>(start), count * 4);
    for (std::uint32_t i = 0; i < count; ++i)
        values[i] = load_le<std::uint32_t>(bytes.data() + 4 * i);
    return values;
}

// The children of a range tree, or the tree itself when it has none.
std::vector<IdRangeTree> runs_of(const IdRangeTree& tree)
{
    return tree.children().empty() ? std::vector<IdRangeTree>{tree} : tree.children();
}

} // namespace

PartMappingLayout::PartMappingLayout(const ReferencesSection& references, bool formatVersion1)
    : references_(references), formatVersion1_(formatVersion1)
{
    if (!formatVersion1_) {
        listCount_ = references.splitSublayerCount();
        return;
    }
    for (std::uint32_t l = 0; l < references.layerCount(); ++l)
        layerLists_.push_back(references.layerAt(l).with_original ? listCount_++ : kNone);
}

std::uint32_t PartMappingLayout::listOf(std::uint32_t sublayer) const
{
    if (formatVersion1_)
        return layerLists_[references_.sublayerAt(sublayer).layer];
    return references_.splitPositionOf(sublayer);
}

// ---- original_to_part ----

OriginalToPartSection::OriginalToPartSection(tml::IReadFile* file, std::uint32_t offset, std::uint32_t size,
                                             const boost::shared_ptr<ReferencesSection>& references,
                                             const boost::shared_ptr<TreeSection>& tree,
                                             const MapDataVersion::IMapVersion& version)
    : references_(references), tree_(tree), layout_(*references, version.format_major() == 1)
{
    std::uint64_t start = 0;
    const std::vector<std::uint32_t> sizes = read_table(file, offset, size, layout_.listCount(), 2, start);
    for (std::uint32_t i = 0; i < layout_.listCount(); ++i) {
        Entry entry;
        entry.offsets_start = static_cast<std::uint32_t>(start);
        entry.offsets_size = sizes[2 * i];
        entry.parts_start = static_cast<std::uint32_t>(start + entry.offsets_size);
        entry.parts_size = sizes[2 * i + 1];
        start += std::uint64_t(entry.offsets_size) + entry.parts_size;
        lists_.push_back(entry);
    }
    ranges_.assign(references_->sublayerCount(), IdRangeTree());
    if (layout_.formatVersion1())
        return;
    for (std::uint32_t l = 0; l < references_->layerCount(); ++l) {
        const auto& layer = references_->layerAt(l);
        if (!layer.with_original)
            continue;
        std::uint64_t v = 0;
        for (const auto& sublayer : layer.sublayers) {
            const std::uint64_t w = original_count(sublayer.index);
            require(v + w <= 0xFFFFFFFFu, kTable);
            ranges_[sublayer.index] = IdRangeTree(static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v + w));
            v += w;
        }
    }
}

void OriginalToPartSection::load_original_ranges(tml::IReadFile* file, std::uint32_t offset, std::uint32_t size)
{
    std::uint64_t start = 0;
    const std::vector<std::uint32_t> sizes = read_table(file, offset, size, layout_.listCount(), 1, start);
    ranges_.assign(references_->sublayerCount(), IdRangeTree());
    std::uint32_t list = 0;
    for (std::uint32_t l = 0; l < references_->layerCount(); ++l) {
        const auto& layer = references_->layerAt(l);
        if (!layer.with_original)
            continue;
        const std::vector<std::uint32_t> originals = read_values(file, start, sizes[list] / 4);
        start += sizes[list++];
        for (const auto& sublayer : layer.sublayers) {
            std::set<std::uint32_t> numbers;
            for (const IdRangeTree& leaf : runs_of(tree_->get_object_ranges(sublayer.index)))
                for (std::uint64_t object = leaf.first(); object < leaf.last() && object < originals.size(); ++object)
                    numbers.insert(originals[object]);
            std::vector<IdRangeTree> runs;
            for (auto it = numbers.begin(); it != numbers.end();) {
                const std::uint32_t first = *it;
                std::uint32_t last = first;
                while (++it != numbers.end() && *it == last + 1)
                    ++last;
                runs.emplace_back(first, last + 1);
            }
            if (runs.empty())
                runs.emplace_back(0, 0);
            ranges_[sublayer.index] = IdRangeTree(runs);
        }
    }
}

std::uint32_t OriginalToPartSection::original_count(std::uint32_t sublayer) const
{
    if (layout_.formatVersion1()) {
        std::uint32_t count = 0;
        for (const IdRangeTree& run : ranges_[sublayer].children())
            count += run.last() - run.first();
        return count;
    }
    const std::uint32_t list = layout_.listOf(sublayer);
    return list == kNone ? tree_->get_objects_count(sublayer) : lists_[list].offsets_size / 4;
}

IdRangeTree OriginalToPartSection::original_id_range(std::uint32_t sublayer) const
{
    const IdRangeTree& range = ranges_[sublayer];
    if (!layout_.formatVersion1())
        return IdRangeTree(range.first() + 1, range.last() + 1);
    std::vector<IdRangeTree> moved;
    for (const IdRangeTree& run : range.children())
        moved.emplace_back(run.first() + 1, run.last() + 1);
    return IdRangeTree(moved);
}

std::uint32_t OriginalToPartSection::sublayer_of_original(std::uint32_t layer, std::uint32_t original) const
{
    const auto& sublayers = references_->layerAt(layer).sublayers;
    for (const auto& sublayer : sublayers)
        if (ranges_[sublayer.index].contains(original))
            return sublayer.index;
    return static_cast<std::uint32_t>(sublayers.size());
}

std::vector<std::uint32_t> OriginalToPartSection::parts_of_original(tml::IReadFile* file, std::uint32_t sublayer,
                                                                    std::uint32_t original) const
{
    const std::uint32_t list = layout_.listOf(sublayer);
    if (list == kNone) {
        // Not split: the one part follows from the ranges.
        const std::int64_t part = std::int64_t(original) + tree_->get_object_ranges(sublayer).first() -
                                  ranges_[sublayer].first();
        return {static_cast<std::uint32_t>(part)};
    }
    const Entry& entry = lists_[list];
    const std::uint32_t first = layout_.formatVersion1() ? 0 : ranges_[sublayer].first();
    if (original < first)
        return {};
    const std::uint64_t at = std::uint64_t(original - first) * 4;
    if (at + 4 > entry.offsets_size)
        return {};
    const bool last = at + 4 == entry.offsets_size;
    const std::vector<std::uint32_t> offsets = read_values(file, entry.offsets_start + at, last ? 1 : 2);
    const std::uint32_t begin = offsets[0];
    const std::uint32_t end = last ? entry.parts_size : offsets[1];
    require(begin <= end && end <= entry.parts_size, "Part mapping offsets run backwards or past the part list");
    return read_values(file, std::uint64_t(entry.parts_start) + begin, (end - begin) / 4);
}

std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>>
OriginalToPartSection::group_by_sublayer(std::uint32_t layer, const std::vector<std::uint32_t>& originals) const
{
    std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>> groups;
    const auto& sublayers = references_->layerAt(layer).sublayers;
    if (layout_.formatVersion1()) {
        for (const auto& sublayer : sublayers) {
            std::vector<std::uint32_t> group;
            for (std::uint32_t original : originals)
                if (ranges_[sublayer.index].contains(original))
                    group.push_back(original);
            if (!group.empty())
                groups.emplace_back(sublayer.index, std::move(group));
        }
        return groups;
    }
    std::size_t next = 0;
    for (const auto& sublayer : sublayers) {
        std::vector<std::uint32_t> group;
        while (next < originals.size() && ranges_[sublayer.index].contains(originals[next]))
            group.push_back(originals[next++]);
        if (!group.empty())
            groups.emplace_back(sublayer.index, std::move(group));
    }
    return groups;
}

// ---- part_to_original ----

PartToOriginalSection::PartToOriginalSection(tml::IReadFile* file, std::uint32_t offset, std::uint32_t size,
                                             const boost::shared_ptr<ReferencesSection>& references,
                                             const boost::shared_ptr<TreeSection>& tree,
                                             const boost::shared_ptr<OriginalToPartSection>& originalToPart,
                                             const MapDataVersion::IMapVersion& version)
    : references_(references), tree_(tree), originalToPart_(originalToPart),
      layout_(*references, version.format_major() == 1)
{
    std::uint64_t start = 0;
    const std::vector<std::uint32_t> sizes = read_table(file, offset, size, layout_.listCount(), 1, start);
    for (std::uint32_t i = 0; i < layout_.listCount(); ++i) {
        Entry entry;
        entry.start = static_cast<std::uint32_t>(start);
        entry.size = sizes[i];
        entry.first_object =
            layout_.formatVersion1() ? 0 : tree_->get_object_ranges(references_->splitSublayerAt(i)).first();
        start += entry.size;
        lists_.push_back(entry);
    }
}

bool PartToOriginalSection::can_map(std::uint32_t sublayer) const
{
    return layout_.listOf(sublayer) != kNone || originalToPart_ != nullptr;
}

std::int64_t PartToOriginalSection::computedShift(std::uint32_t sublayer) const
{
    require(originalToPart_ != nullptr, "Original-to-part section is not found");
    const std::int64_t f = originalToPart_->original_id_range(sublayer).first();
    const std::int64_t g = tree_->get_object_ranges(sublayer).first();
    return f - g;
}

std::uint32_t PartToOriginalSection::original_id_base(tml::IReadFile* file, std::uint32_t sublayer,
                                                      std::uint32_t object) const
{
    if (!layout_.formatVersion1())
        return static_cast<std::uint32_t>(std::int64_t(object) + computedShift(sublayer) - 1);
    std::uint32_t value = 0;
    read_original_ids(file, sublayer, object, &value, 1);
    return value;
}

std::uint32_t PartToOriginalSection::read_original_ids(tml::IReadFile* file, std::uint32_t sublayer,
                                                       std::uint32_t object, std::uint32_t* buffer,
                                                       std::uint32_t n) const
{
    const std::uint32_t list = layout_.listOf(sublayer);
    if (list == kNone) {
        // Not split: consecutive objects have consecutive originals.
        const std::int64_t shift = computedShift(sublayer) - 1;
        const std::uint32_t last = tree_->get_object_ranges(sublayer).last();
        const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t(object) + n, last);
        std::uint32_t count = 0;
        for (std::uint64_t y = object; y < end; ++y)
            buffer[count++] = static_cast<std::uint32_t>(std::int64_t(y) + shift);
        return count;
    }
    const Entry& entry = lists_[list];
    if (object < entry.first_object)
        return 0;
    const std::uint64_t index = object - entry.first_object;
    const std::uint64_t stored = entry.size / 4;
    if (index >= stored)
        return 0;
    const auto count = static_cast<std::uint32_t>(std::min<std::uint64_t>(n, stored - index));
    const std::vector<std::uint32_t> values = read_values(file, entry.start + index * 4, count);
    std::copy(values.begin(), values.end(), buffer);
    return count;
}

} // namespace tmrender
} // namespace tme
