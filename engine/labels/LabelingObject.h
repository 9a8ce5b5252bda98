#pragma once

#include "engine/io/tmMath.h"

#include <cstdint>

namespace tme {
namespace tmrender {
namespace labeling {

// The identity of a label in placement and in the remembered placements; (0, 0) is no identity.
struct LabelingId
{
    std::uint32_t first = 0;
    std::uint32_t second = 0;

    bool isNone() const { return first == 0 && second == 0; }
    bool operator==(const LabelingId& other) const { return first == other.first && second == other.second; }
    bool operator!=(const LabelingId& other) const { return !(*this == other); }
};

class IObject;

// The object the placement tree makes for a label source and keeps with it through the source's
// placement link. Deleting it clears that link and resets the source's placement.
class CObject
{
public:
    virtual ~CObject() = default;
};

// A label source as the placement tree sees it: size, alignment, margins, priority and anchor
// points in scene units, and the decision the tree hands back. Scene thread only.
class IObject
{
public:
    virtual ~IObject() = default;

    virtual LabelingId getLabelingId() const = 0;
    // Compared as an unsigned 32-bit value, highest placed first.
    virtual std::uint32_t getPriority() const = 0;
    virtual tmmath::vector2r getSize() const = 0;
    // 0 start, 1 centre, 2 end; 3 is taken as centre.
    virtual std::int32_t getHorizontalAlignment() const = 0;
    virtual std::int32_t getVerticalAlignment() const = 0;
    virtual tmmath::vector2r getOffset() const = 0;
    // Two margins added to the height, then two added to the width.
    virtual void getMargins(float margins[4]) const = 0;
    virtual float getHeightScale() const = 0;
    // The placement interface of the icon a caption belongs to; null for a label on its own.
    virtual IObject* getAnchorObject() = 0;
    // What a label along a path offers; zero for point labels.
    virtual const float* getPathPoints() const = 0;
    virtual std::int32_t getPathPointCount() const = 0;
    virtual std::int32_t getPathStride() const = 0;
    virtual float getPathStartOffset() const = 0;
    virtual float getPathEndOffset() const = 0;
    virtual float getPathLength() const = 0;
    // 0 fixed anchor, 1 anchor point, 2 rectangular, 3 path, 4 polygon.
    virtual std::int32_t getPlacementKind() const = 0;
    // The anchor points; each output is written only when its pointer is not null.
    virtual const float* getAnchorPoints(int* components, int* stride, int* count) = 0;
    // The label was placed at (segment, offset) along its path; false when it refuses.
    virtual bool acceptPlacement(std::int32_t segment, float offset) = 0;
    virtual void onPlacementAccepted() = 0;
    virtual void rejectPlacement() = 0;
    virtual void resetPlacement() = 0;
    virtual bool isAccepted() const = 0;
    // The tree's object for this source (owned through the link); null when none.
    virtual CObject* getPlacementLink() const = 0;
    virtual void setPlacementLink(CObject* link) = 0;
};

// The label placement tree of a labelling pass as the label sources reach it.
class IPlacementTree
{
public:
    virtual ~IPlacementTree() = default;
    // Reuses the source's placement object or makes one by its placement kind, refreshes its
    // screen geometry and queues it for placement.
    virtual void makePlacementObject(IObject* source) = 0;
};

} // namespace labeling
} // namespace tmrender
} // namespace tme
