#include "engine/data/TreeSection.h"

#include "engine/data/ReferencesSection.h"
#include "engine/data/SectionBytes.h"
#include "engine/style/MapVersion.h"

#include <algorithm>
#include <deque>
#include <memory>

namespace tme {
namespace tmrender {

namespace {

const char kCorrupt[] = "Tree section is corrupt";

bool hasHeights(std::uint32_t type)
{
    return type == area_with_height || type == text;
}

// Links nodes given in breadth-first order into one tree: each node becomes a child of the
// first node before it that still expects children.
class TreeAssembler
{
public:
    // Takes the node over; throws when no node before it expects a child.
    void attach(std::unique_ptr<RTreeNode> node, std::uint32_t childCount)
    {
        for (;;) {
            while (!current_.empty() && current_.front().expected == 0) {
                current_.pop_front();
                previous_ = nullptr;
            }
            if (!current_.empty())
                break;
            if (next_.empty())
                throw std::runtime_error(kCorrupt);
            current_.swap(next_);
            previous_ = nullptr;
        }
        Parent& parent = current_.front();
        RTreeNode* raw = node.release();
        if (previous_)
            previous_->setNextSibling(raw);
        else if (!parent.node)
            root_.reset(raw);
        else
            parent.node->setFirstChild(raw);
        previous_ = raw;
        --parent.expected;
        next_.push_back({raw, childCount});
    }
    const boost::shared_ptr<RTreeNode>& root() const { return root_; }

private:
    struct Parent
    {
        RTreeNode* node;
        std::uint32_t expected;
    };
    std::deque<Parent> current_{{nullptr, 1}};
    std::deque<Parent> next_;
    RTreeNode* previous_ = nullptr;
    boost::shared_ptr<RTreeNode> root_;
};

// Advances a per-layer object counter, refusing counts beyond 32 bits.
std::uint32_t advance(std::uint32_t& counter, std::uint32_t count)
{
    const std::uint32_t first = counter;
    require(std::uint64_t(counter) + count <= 0xFFFFFFFFu, kCorrupt);
    counter += count;
    return first;
}

// Gives every leaf block its end: the start of the next block in file order, the geometry
// size after the last. Refuses starts that run backwards or past the geometry.
class BlockChain
{
public:
    explicit BlockChain(std::uint32_t geometrySize) : geometrySize_(geometrySize) {}
    void add(std::uint32_t start, std::uint32_t* end)
    {
        require(start <= geometrySize_ && start >= lastStart_, "Tree section leaf geometry is out of order");
        if (previousEnd_)
            *previousEnd_ = start;
        lastStart_ = start;
        previousEnd_ = end;
    }
    void finish()
    {
        if (previousEnd_)
            *previousEnd_ = geometrySize_;
    }

private:
    std::uint32_t geometrySize_;
    std::uint32_t lastStart_ = 0;
    std::uint32_t* previousEnd_ = nullptr;
};

} // namespace

TreeSection::TreeSection(tml::IReadFile* file, std::uint32_t treeSize, std::uint32_t geometrySize,
                         const boost::shared_ptr<ReferencesSection>& references,
                         const MapDataVersion::IMapVersion& version)
    : references_(references), formatVersion_(version.format_major())
{
    if (formatVersion_ == 1)
        loadPerLayer(file, treeSize, geometrySize);
    else
        loadPerSublayer(file, treeSize, geometrySize);
}

unicore::mutex* TreeSection::newLock()
{
    locks_.push_back(boost::shared_ptr<unicore::mutex>(new unicore::mutex));
    return locks_.back().get();
}

void TreeSection::loadPerSublayer(tml::IReadFile* file, std::uint32_t treeSize, std::uint32_t geometrySize)
{
    const std::uint32_t count = references_->sublayerCount();
    require(std::uint64_t(count) * 8 <= treeSize, kCorrupt);
    RecordSource source(read_zero_filled(file, treeSize));
    std::vector<std::uint32_t> sizes(std::size_t(count) * 2);
    for (std::uint32_t& size : sizes)
        size = load_le<std::uint32_t>(source.take(4));
    std::uint64_t total = 0;
    for (std::uint32_t size : sizes)
        total += size;
    require(std::uint64_t(count) * 8 + total <= treeSize, kCorrupt);

    std::vector<std::uint32_t> counters(references_->layerCount(), 0);
    leaves_.resize(count);
    BlockChain chain(geometrySize); // checks the order; the ends are set below
    for (std::uint32_t s = 0; s < count; ++s) {
        const auto& info = references_->sublayerAt(s);
        const bool heights = hasHeights(info.type);
        const std::size_t nodeSize = heights ? 21 : 17;
        const std::size_t leafSize = heights ? 28 : 24;
        unicore::mutex* lock = newLock();
        TreeAssembler tree;
        auto readLeaf = [&]() {
            std::size_t cursor = 0;
            std::unique_ptr<RTreeNode> leaf(
                new RTreeNode(source.take(leafSize), cursor, heights, counters[info.layer], lock, true));
            RTreeNode* raw = leaf.get();
            advance(counters[info.layer], raw->leafData()->object_count);
            tree.attach(std::move(leaf), 0);
            leaves_[s].emplace_back(raw, counters[info.layer]);
            chain.add(raw->leafData()->geometry_start, nullptr);
        };
        const std::uint32_t internalSize = sizes[2 * s];
        const std::uint32_t leafBytes = sizes[2 * s + 1];
        if (internalSize == 0) {
            readLeaf();
        } else {
            for (std::uint64_t read = 0; read < internalSize; read += nodeSize) {
                std::size_t cursor = 0;
                const unsigned char* record = source.take(nodeSize);
                std::unique_ptr<RTreeNode> node(new RTreeNode(record, cursor, heights, 0, lock, false));
                tree.attach(std::move(node), record[cursor]);
            }
            for (std::uint64_t read = 0; read < leafBytes; read += leafSize)
                readLeaf();
        }
        roots_.push_back(tree.root());
        roots_.back()->keepLock(locks_.back());
    }
    // Each block ends where the next one in file order starts.
    std::vector<RTreeNode*> order;
    for (const LeafList& list : leaves_)
        for (const auto& entry : list)
            order.push_back(entry.first);
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i]->setGeometryEnd(i + 1 < order.size() ? order[i + 1]->leafData()->geometry_start : geometrySize);
}

void TreeSection::loadPerLayer(tml::IReadFile* file, std::uint32_t treeSize, std::uint32_t geometrySize)
{
    const std::uint32_t layerCount = references_->layerCount();
    require(std::uint64_t(layerCount) * 8 <= treeSize, kCorrupt);
    RecordSource source(read_zero_filled(file, treeSize));
    std::vector<std::uint32_t> sizes(std::size_t(layerCount) * 2);
    std::uint64_t total = 0;
    for (std::uint32_t& size : sizes) {
        size = load_le<std::uint32_t>(source.take(4));
        total += size;
    }
    require(std::uint64_t(layerCount) * 8 + total <= treeSize, kCorrupt);

    // One layer's records as read: node bounds and child counts, leaf bounds and per-sublayer
    // counts, starts, first numbers and ends.
    struct Bounds
    {
        std::int32_t v[5];
    };
    struct LeafRecord
    {
        Bounds bounds;
        std::vector<std::uint16_t> counts;
        std::vector<std::uint32_t> starts, firsts, ends;
    };
    struct LayerRecords
    {
        std::vector<Bounds> nodes;
        std::vector<std::uint8_t> childCounts;
        std::vector<LeafRecord> leaves;
    };
    std::vector<LayerRecords> layers(layerCount);
    for (std::uint32_t l = 0; l < layerCount; ++l) {
        const auto& layer = references_->layerAt(l);
        const std::size_t sublayers = layer.sublayers.size();
        const bool heights = sublayers && hasHeights(layer.sublayers[0].type);
        const std::size_t boundsSize = heights ? 20 : 16;
        const std::size_t nodeSize = boundsSize + 1;
        const std::size_t leafSize = boundsSize + 6 * sublayers;
        const std::uint64_t nodeBytes = sizes[2 * l];
        const std::uint64_t allBytes = nodeBytes + sizes[2 * l + 1];
        std::uint32_t counter = 0;
        std::uint64_t read = 0;
        auto takeBounds = [&](const unsigned char* record) {
            Bounds b{};
            for (int i = 0; i < (heights ? 5 : 4); ++i)
                b.v[i] = load_le<std::int32_t>(record + 4 * i);
            return b;
        };
        for (; read < nodeBytes; read += nodeSize) {
            const unsigned char* record = source.take(nodeSize);
            layers[l].nodes.push_back(takeBounds(record));
            layers[l].childCounts.push_back(record[boundsSize]);
        }
        for (; read < allBytes; read += leafSize) {
            const unsigned char* record = source.take(leafSize);
            LeafRecord leaf;
            leaf.bounds = takeBounds(record);
            for (std::size_t j = 0; j < sublayers; ++j) {
                leaf.counts.push_back(load_le<std::uint16_t>(record + boundsSize + 2 * j));
                leaf.starts.push_back(load_le<std::uint32_t>(record + boundsSize + 2 * sublayers + 4 * j));
                leaf.firsts.push_back(advance(counter, leaf.counts.back()));
            }
            leaf.ends.assign(sublayers, 0);
            layers[l].leaves.push_back(std::move(leaf));
        }
    }
    BlockChain chain(geometrySize);
    for (LayerRecords& layer : layers)
        for (LeafRecord& leaf : layer.leaves)
            for (std::size_t j = 0; j < leaf.starts.size(); ++j)
                chain.add(leaf.starts[j], &leaf.ends[j]);
    chain.finish();

    for (std::uint32_t l = 0; l < layerCount; ++l) {
        const std::size_t sublayers = references_->layerAt(l).sublayers.size();
        const LayerRecords& records = layers[l];
        for (std::size_t j = 0; j < sublayers; ++j) {
            unicore::mutex* lock = newLock();
            TreeAssembler tree;
            for (std::size_t n = 0; n < records.nodes.size(); ++n) {
                const std::int32_t* b = records.nodes[n].v;
                tree.attach(std::unique_ptr<RTreeNode>(new RTreeNode(b[0], b[1], b[2], b[3], b[4], lock)),
                            records.childCounts[n]);
            }
            LeafList list;
            for (const LeafRecord& leaf : records.leaves) {
                const std::int32_t* b = leaf.bounds.v;
                std::unique_ptr<RTreeNode> node(new RTreeNode(b[0], b[1], b[2], b[3], b[4], leaf.counts[j],
                                                              leaf.starts[j], leaf.ends[j], leaf.firsts[j], 0, lock));
                list.emplace_back(node.get(), leaf.firsts[j] + leaf.counts[j]);
                tree.attach(std::move(node), 0);
            }
            require(tree.root() != nullptr, kCorrupt);
            roots_.push_back(tree.root());
            roots_.back()->keepLock(locks_.back());
            leaves_.push_back(std::move(list));
        }
    }
}

std::uint32_t TreeSection::get_objects_count(std::uint32_t sublayer) const
{
    const LeafList& list = leaves_[sublayer];
    if (list.empty())
        return 0;
    if (formatVersion_ == 1) {
        std::uint32_t sum = 0;
        for (const auto& entry : list)
            sum += entry.first->leafData()->object_count;
        return sum;
    }
    return list.back().second - list.front().first->leafData()->first_object;
}

TreeSection::ObjectLocation TreeSection::locate_object(std::uint32_t sublayer, std::uint32_t object) const
{
    const LeafList& list = leaves_[sublayer];
    const auto it = std::upper_bound(list.begin(), list.end(), object,
                                     [](std::uint32_t value, const std::pair<RTreeNode*, std::uint32_t>& entry) {
                                         return value < entry.second;
                                     });
    if (it == list.end())
        throw std::runtime_error("Object number is beyond the sublayer's leaves");
    const RTreeLeafData* leaf = it->first->leafData();
    ObjectLocation location;
    location.leaf = it->first;
    location.geometry_start = leaf->geometry_start;
    location.geometry_length = it->first->geometryEnd() - leaf->geometry_start;
    location.first_object = leaf->first_object;
    location.index = object - leaf->first_object;
    return location;
}

IdRangeTree TreeSection::get_object_ranges(std::uint32_t sublayer) const
{
    const LeafList& list = leaves_[sublayer];
    if (formatVersion_ == 1) {
        std::vector<IdRangeTree> children;
        children.reserve(list.size());
        for (const auto& entry : list)
            children.emplace_back(entry.first->leafData()->first_object, entry.second);
        return IdRangeTree(children);
    }
    if (list.empty())
        return IdRangeTree(0, 0);
    return IdRangeTree(list.front().first->leafData()->first_object, list.back().second);
}

} // namespace tmrender
} // namespace tme
