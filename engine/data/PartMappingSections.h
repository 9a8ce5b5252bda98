#pragma once

#include "engine/data/MapDataFwd.h"

#include "engine/data/IdRangeTree.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace tme {
namespace tmrender {

// Where the list tables of the two part mapping sections lead: one list (or pair of lists) per
// layer with originals (format major version 1) or per split sublayer (any other version).
class PartMappingLayout
{
public:
    PartMappingLayout(const ReferencesSection& references, bool formatVersion1);
    // How many lists the section's table counts.
    std::uint32_t listCount() const { return listCount_; }
    // The list that serves the sublayer; 0xFFFFFFFF when it has none.
    std::uint32_t listOf(std::uint32_t sublayer) const;
    bool formatVersion1() const { return formatVersion1_; }

private:
    const ReferencesSection& references_;
    bool formatVersion1_;
    std::uint32_t listCount_ = 0;
    std::vector<std::uint32_t> layerLists_;
};

// "original_to_part": for every original object its parts and, per sublayer, the original
// numbers it holds. Complete after construction (format major version 1: after
// load_original_ranges); read-only afterwards. Lookups seek and read the given file. Throws
// std::runtime_error when the list table does not fit in the section, and for offsets that lead
// outside the part list.
class OriginalToPartSection
{
public:
    OriginalToPartSection(tml::IReadFile* file, std::uint32_t offset, std::uint32_t size,
                          const boost::shared_ptr<ReferencesSection>& references,
                          const boost::shared_ptr<TreeSection>& tree, const MapDataVersion::IMapVersion& version);

    // Format major version 1: the original ranges from the "part_to_original" section.
    void load_original_ranges(tml::IReadFile* file, std::uint32_t offset, std::uint32_t size);

    std::uint32_t original_count(std::uint32_t sublayer) const;
    // The sublayer's original identifiers (original numbers + 1).
    IdRangeTree original_id_range(std::uint32_t sublayer) const;
    // The first sublayer of the layer holding the original number; the layer's sublayer count
    // when none does.
    std::uint32_t sublayer_of_original(std::uint32_t layer, std::uint32_t original) const;
    // The object numbers of the original's parts; empty for a number beyond the lists.
    std::vector<std::uint32_t> parts_of_original(tml::IReadFile* file, std::uint32_t sublayer,
                                                 std::uint32_t original) const;
    // Ascending original numbers grouped by the sublayer of the layer that holds them.
    std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>>
    group_by_sublayer(std::uint32_t layer, const std::vector<std::uint32_t>& originals) const;

private:
    struct Entry
    {
        std::uint32_t offsets_start, offsets_size, parts_start, parts_size;
    };

    boost::shared_ptr<ReferencesSection> references_;
    boost::shared_ptr<TreeSection> tree_;
    std::vector<Entry> lists_;
    std::vector<IdRangeTree> ranges_;
    PartMappingLayout layout_;
};

// "part_to_original": the original number of every part. Read-only after construction; lookups
// seek and read the given file and never read outside the stored lists.
class PartToOriginalSection
{
public:
    PartToOriginalSection(tml::IReadFile* file, std::uint32_t offset, std::uint32_t size,
                          const boost::shared_ptr<ReferencesSection>& references,
                          const boost::shared_ptr<TreeSection>& tree,
                          const boost::shared_ptr<OriginalToPartSection>& originalToPart,
                          const MapDataVersion::IMapVersion& version);

    // Whether the objects of the sublayer (of a layer with originals) can be given original
    // identifiers: a sublayer that is not split needs the original-to-part section in the
    // per-sublayer layout.
    bool can_map(std::uint32_t sublayer) const;
    // One less than the original identifier of the object (of a sublayer that is not split).
    std::uint32_t original_id_base(tml::IReadFile* file, std::uint32_t sublayer, std::uint32_t object) const;
    // Writes the original numbers of objects object, object + 1, ... (at most n) and answers
    // how many; fewer at the end of the list, 0 past it.
    std::uint32_t read_original_ids(tml::IReadFile* file, std::uint32_t sublayer, std::uint32_t object,
                                    std::uint32_t* buffer, std::uint32_t n) const;

private:
    struct Entry
    {
        std::uint32_t start, size, first_object;
    };
    // f - g of the identifier arithmetic of a sublayer that is not split.
    std::int64_t computedShift(std::uint32_t sublayer) const;

    boost::shared_ptr<ReferencesSection> references_;
    boost::shared_ptr<TreeSection> tree_;
    boost::shared_ptr<OriginalToPartSection> originalToPart_;
    std::vector<Entry> lists_;
    PartMappingLayout layout_;
};

} // namespace tmrender
} // namespace tme
