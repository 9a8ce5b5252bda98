#pragma once

#include "engine/io/tmMath.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace tme {
namespace tmrender {
namespace labeling {

// The identity of a label in placement and in the remembered placements; (0, 0) is no identity.
// Ordered by first, then second, both unsigned.
struct LabelingID
{
    std::uint32_t first = 0;
    std::uint32_t second = 0;

    bool isNone() const { return first == 0 && second == 0; }
    bool operator==(const LabelingID& other) const { return first == other.first && second == other.second; }
    bool operator!=(const LabelingID& other) const { return !(*this == other); }
    bool operator<(const LabelingID& other) const
    {
        return first != other.first ? first < other.first : second < other.second;
    }
};

// The places (path index, offset along the path) at which a label was shown in one frame.
struct LabelingObjectInfo
{
    std::vector<std::pair<std::int32_t, float>> positions;
};

// The remembered placements of a frame, shared by the scene root and the placement tree.
using LabelingCache = std::map<LabelingID, LabelingObjectInfo>;

class CObject;
class IObject;

// What a label source keeps of the placement object the tree made for it. `release` gives the
// object up; the tree's objects then destroy themselves and clear the source's link.
class IInternalData
{
public:
    virtual ~IInternalData() = default;
    virtual void release() {}
    // The tree's placement object behind this; null for any other.
    virtual CObject* treeObject() { return nullptr; }
};

// A label source as the placement tree sees it: size, alignment, margins, priority and anchor
// vertices in the units its placement kind expects, and the verdict the tree hands back. Scene
// thread only; the tree never owns a source.
class IObject
{
public:
    virtual ~IObject() = default;

    // Identity across frames.
    virtual LabelingID getLabelingId() const = 0;
    // Compared as an unsigned 32-bit value, highest placed first and winning overlaps.
    virtual std::uint32_t getPriority() const = 0;
    // Width and height of the label body, margins excluded.
    virtual tmmath::vector2r getSize() const = 0;
    // 0 the body starts at the anchor, 2 it ends there, any other value centred.
    virtual std::int32_t getHorizontalAlignment() const = 0;
    // The same along y; for path labels the side of the path.
    virtual std::int32_t getVerticalAlignment() const = 0;
    // Added to the projected anchor, in label length units.
    virtual tmmath::vector2r getOffset() const = 0;
    // Top, bottom, left, right, in label length units.
    virtual void getMargins(float margins[4]) const = 0;
    // Applied to the third anchor component when anchors have three components.
    virtual float getHeightScale() const = 0;
    // A companion source (a text and its icon) never tested against this one; null for none.
    virtual IObject* getPartner() = 0;
    // Path labels only: kept by the path placement, not used in placement.
    virtual float getPathParameter() const = 0;
    // Path labels: pixels the usable screen area loses at the top, bottom and each side.
    virtual std::int32_t getTopInset() const = 0;
    virtual std::int32_t getBottomInset() const = 0;
    virtual std::int32_t getSideInset() const = 0;
    // Path labels: the distance kept free at the end of the path (and, centred, at its start).
    virtual float getPathTrimLength() const = 0;
    // Path labels: the collision band is lengthened by this at both ends.
    virtual float getBandExtension() const = 0;
    // 0 fixed anchor, 1 anchor point, 2 rectangular, 3 path, 4 polygonal.
    virtual std::int32_t getPlacementKind() const = 0;
    // The anchor point or path; each output is written only when its pointer is not null.
    virtual const float* getAnchorVertices(int* components, int* stride, int* count) = 0;
    // Show the label at (index, offset) along its path (both 0 for point labels); false when
    // the source refuses.
    virtual bool showAt(std::int32_t index, float offset) = 0;
    // After a successful showAt in the ordinary pass.
    virtual void confirmShown() = 0;
    // The label is hidden this frame.
    virtual void hide() = 0;
    // Back to undecided.
    virtual void resetVisibility() = 0;
    virtual bool isShown() const = 0;
    // The cached placement object; null when none.
    virtual IInternalData* getPlacementObject() const = 0;
    // Caches the placement object; null detaches.
    virtual void setPlacementObject(IInternalData* object) = 0;
};

// The label placement tree as the scene passes reach it.
class IPlacementTree
{
public:
    virtual ~IPlacementTree() = default;
    // Reuses the source's placement object or makes one by its placement kind, measures it and
    // queues it for placement. Null is ignored.
    virtual void addSource(IObject* source) = 0;
};

} // namespace labeling
} // namespace tmrender
} // namespace tme
