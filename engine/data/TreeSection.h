#pragma once

#include "engine/data/MapDataFwd.h"

#include "engine/construction/RTreeNode.h"
#include "engine/data/IdRangeTree.h"
#include "engine/data/mutex.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace tme {
namespace tmrender {

// The "tree" section: one spatial tree of bounding rectangles per sublayer, whose leaves point
// at blocks of the geometry section. Built completely by the constructor; afterwards only each
// leaf's loaded state changes, under its tree's lock. Read from any thread. Object numbers are
// per layer, from 0, in storage order.
class TreeSection
{
public:
    struct ObjectLocation
    {
        RTreeNode* leaf = nullptr;
        std::uint32_t geometry_start = 0;
        std::uint32_t geometry_length = 0;
        std::uint32_t first_object = 0;
        std::uint32_t index = 0;
        bool operator<(const ObjectLocation& other) const { return geometry_start < other.geometry_start; }
    };

    // Reads the section from the file's position (its first byte). Format major version 1 reads
    // the per-layer layout, any other the per-sublayer one. Throws std::runtime_error when the
    // section's counts and sizes do not fit in `treeSize`, when the records do not form trees, or
    // when leaf blocks run backwards or past `geometrySize`.
    TreeSection(tml::IReadFile* file, std::uint32_t treeSize, std::uint32_t geometrySize,
                const boost::shared_ptr<ReferencesSection>& references, const MapDataVersion::IMapVersion& version);

    std::uint32_t sublayer_count() const { return static_cast<std::uint32_t>(roots_.size()); }
    // A new reference to the sublayer's root; the tree (and its lock) lives while it is held.
    boost::shared_ptr<RTreeNode> get_root(std::uint32_t sublayer) const { return roots_[sublayer]; }
    std::uint32_t get_objects_count(std::uint32_t sublayer) const;
    // Where an object of the sublayer lies; throws std::runtime_error for a number the sublayer's
    // leaves do not reach.
    ObjectLocation locate_object(std::uint32_t sublayer, std::uint32_t object) const;
    IdRangeTree get_object_ranges(std::uint32_t sublayer) const;

private:
    using LeafList = std::vector<std::pair<RTreeNode*, std::uint32_t>>;

    void loadPerSublayer(tml::IReadFile* file, std::uint32_t treeSize, std::uint32_t geometrySize);
    void loadPerLayer(tml::IReadFile* file, std::uint32_t treeSize, std::uint32_t geometrySize);
    // A new tree lock, kept in `locks_`.
    unicore::mutex* newLock();

    boost::shared_ptr<ReferencesSection> references_;
    std::vector<boost::shared_ptr<RTreeNode>> roots_;
    std::vector<boost::shared_ptr<unicore::mutex>> locks_;
    std::vector<LeafList> leaves_;
    int formatVersion_;
};

} // namespace tmrender
} // namespace tme
