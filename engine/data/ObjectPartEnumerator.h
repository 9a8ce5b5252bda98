#pragma once

#include "engine/data/MapDataFwd.h"

#include "engine/io/tmMath.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <deque>
#include <stack>
#include <vector>

namespace tme {
namespace tmrender {

// One object part: a construction holding exactly that part, the id of the map object it belongs
// to, and its number (the leaf's first object number plus the part's index in the leaf).
// `construction` is empty when the enumeration is over.
struct ObjectPart
{
    boost::shared_ptr<ISceneConstruction> construction;
    std::uint32_t object_id = 0;
    std::uint32_t part_number = 0;
};

// Hands out object parts one at a time. Once next() has answered an empty part it keeps doing so.
// An enumerator belongs to the one thread that calls it.
class IObjectPartEnumerator
{
public:
    virtual ~IObjectPartEnumerator() = default;
    virtual ObjectPart next() = 0;
};

// The parts of one sublayer whose leaves meet a rectangle of map data units (edges included):
// leaves in post-order of the tree walk (children before their parent, subtrees whose bounds
// miss the rectangle skipped), parts of a leaf in index order. Reads the geometry straight from
// the file and leaves what the loader has loaded alone. Text gives no parts. A leaf whose block
// ends before it starts is not read. `file` is borrowed: the creator keeps it alive. Errors of
// the geometry read reach the caller of next().
class SublayerRectObjectPartEnumerator : public IObjectPartEnumerator
{
public:
    SublayerRectObjectPartEnumerator(tml::IReadFile* file, std::uint32_t sublayer, const tmmath::rect2i& rect,
                                     const boost::shared_ptr<ReferencesSection>& references,
                                     const boost::shared_ptr<TreeSection>& tree,
                                     const boost::shared_ptr<GeometrySection>& geometry,
                                     const tmmath::matrix4r& dataToScene);
    ~SublayerRectObjectPartEnumerator() override;

    // Starts over with another sublayer of the same data; a sublayer without a tree gives no parts.
    void reset(std::uint32_t sublayer);
    ObjectPart next() override;

private:
    // Moves to the next leaf that gives parts; false when the walk is over.
    bool advance();
    // Reads the node's geometry when it is a leaf with objects that meets the rectangle.
    boost::shared_ptr<ISceneConstruction> readNode(const RTreeNode& node) const;
    // The next part of the current construction; empty (and the construction released) after the last.
    boost::shared_ptr<ISceneConstruction> takePart();

    tml::IReadFile* file_;
    std::uint32_t sublayer_ = 0;
    std::uint32_t geometryType_ = 0;
    tmmath::rect2i rect_;
    boost::shared_ptr<GeometrySection> geometry_;
    boost::shared_ptr<ReferencesSection> references_;
    boost::shared_ptr<TreeSection> tree_;
    tmmath::matrix4r dataToScene_;
    boost::shared_ptr<RTreeNode> root_;
    std::stack<RTreeNode*, std::deque<RTreeNode*>> stack_;
    RTreeNode* pending_ = nullptr;
    boost::shared_ptr<ISceneConstruction> current_;
    std::uint32_t partsTaken_ = 0;
    std::uint32_t partCount_ = 0;
    std::uint32_t partNumber_ = 0;
};

// The parts of one layer in a rectangle of map data units: sublayer by sublayer in the order of
// the layer's entries, each as SublayerRectObjectPartEnumerator gives them. A layer without
// sublayers gives none. Holds a reference on `file` while it lives. Throws std::runtime_error
// "Invalid layer ID" for a layer index beyond the references.
class RectObjectPartEnumerator : public IObjectPartEnumerator
{
public:
    RectObjectPartEnumerator(tml::IReadFile* file, std::uint32_t layer, const tmmath::rect2i& rect,
                             const boost::shared_ptr<ReferencesSection>& references,
                             const boost::shared_ptr<TreeSection>& tree,
                             const boost::shared_ptr<GeometrySection>& geometry, const tmmath::matrix4r& dataToScene);
    ~RectObjectPartEnumerator() override;
    RectObjectPartEnumerator(const RectObjectPartEnumerator&) = delete;
    RectObjectPartEnumerator& operator=(const RectObjectPartEnumerator&) = delete;

    ObjectPart next() override;

private:
    tml::IReadFile* file_;
    std::uint32_t layer_;
    std::vector<std::uint32_t> sublayers_;
    std::uint32_t position_ = 0;
    boost::shared_ptr<SublayerRectObjectPartEnumerator> sublayer_;
};

} // namespace tmrender
} // namespace tme
