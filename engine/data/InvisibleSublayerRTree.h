#pragma once

#include "engine/data/MapDataFwd.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace tme {
namespace tmrender {

class IIdentifyProcessor;
class ISceneViewPort;

// The spatial tree of a sublayer that is never drawn but can be identified: a hit test reads the
// leaves near the pick ray straight from the data file, builds throw-away scene nodes and
// hit-tests them. Keeps no geometry between tests. The read file is borrowed and must outlive
// the tree; a test runs on the identify pass's thread with its own reads of the file.
class InvisibleSublayerRTree
{
public:
    // `identifyClass` selects the pick ray: 0 points and points of interest, 1 lines, 2 areas,
    // 3 text.
    InvisibleSublayerRTree(std::uint32_t sublayer, std::int32_t identifyClass, tml::IReadFile* file,
                           const boost::shared_ptr<GeometrySection>& geometry, const boost::shared_ptr<RTreeNode>& root,
                           std::uint32_t geometryType);
    virtual ~InvisibleSublayerRTree();

    // Reads and hit-tests every leaf with objects whose rectangle meets the search square of the
    // processor's current pick shape for the identify class: centred where the shape's axis meets
    // the map plane, half side the cone's radius there (0 for an axis parallel to the plane,
    // unbounded for a cosine of 0). Scene lengths become map units through the viewport's space
    // unit (metres x 100), rounded and saturating, NaN as 0. The hits go to the processor; a
    // processor without a shape for the class gets none. Errors of the geometry reader leave the
    // test.
    void hitTest(IIdentifyProcessor& processor, const ISceneViewPort& viewport) const;

    std::uint32_t sublayer() const { return sublayer_; }
    std::int32_t identifyClass() const { return identifyClass_; }
    std::uint32_t geometryType() const { return geometryType_; }

private:
    std::uint32_t sublayer_;
    std::int32_t identifyClass_;
    tml::IReadFile* file_;
    boost::shared_ptr<GeometrySection> geometry_;
    boost::shared_ptr<RTreeNode> root_;
    std::uint32_t geometryType_;
};

// The identify class of a sublayer's geometry type; throws std::runtime_error "Geometry type is
// not supported for identify" for 7, 8, 9 and codes above 11.
std::int32_t identify_class_of(std::uint32_t geometryType);

} // namespace tmrender
} // namespace tme
