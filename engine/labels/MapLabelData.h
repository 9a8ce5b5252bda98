#pragma once

#include "engine/construction/LTextPath.h"
#include "engine/data/SharedStream.h"
#include "engine/data/VisibleAreaTracker.h"
#include "engine/labels/CMapLabelRenderNodesCache.h"
#include "engine/labels/LabelingObject.h"
#include "engine/render/software/SBRVertex.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tme {
namespace tmrender {

class CMapLabelMaterialRenderNode;
class ILabelMaterial;
class ISceneViewPort;

// A placement of a map label: the low 32 bits the segment index, the high 32 bits the bit
// pattern of the float offset along it.
using MapLabelPlacementKey = std::uint64_t;

MapLabelPlacementKey map_label_placement_key(std::int32_t index, float offset);
std::int32_t map_label_placement_index(MapLabelPlacementKey key);
float map_label_placement_offset(MapLabelPlacementKey key);

// What a map label knows of itself: its text and points, the layout of the last view and the
// placements of the frame. The points are the label's own copy (x, y, z a point), never the
// stream it was given. Render thread only.
struct MapLabelData
{
    struct Box
    {
        float minX, minY, maxX, maxY;
    };

    std::vector<std::wstring> lines; // the lines of a single-point label
    float textWidth = 0, textHeight = 0; // glyph-image texels
    const CMapLabelMaterialRenderNode* measuredMaterial = nullptr;
    float texelSize = 0; // map metres a texel at the last layout
    const CMapLabelMaterialRenderNode* layoutMaterial = nullptr;
    const ISceneViewPort* layoutViewPort = nullptr;
    Box pathBounds{};
    std::vector<Box> collisionBoxes;
    float screenAxis[2] = {0, 0};
    std::uint8_t textChanged = 0;
    float anchorOffset[2] = {0, 0};
    std::int32_t styleA = 0, styleB = 0;
    std::wstring text;
    StreamRef<SVectorStream> path; // own copy, three components
    float givenPoint[3] = {0, 0, 0}; // a single-point label's point as given
    float duplicationDistance = 0;
    std::int32_t screenSideInset = 0, screenTopInset = 0, screenBottomInset = 0;
    float endingsOffset = 0, labelMargins = 0;
    float sceneWidth = 0, sceneHeight = 0;
    std::int32_t isPath = 0;
    std::uint16_t priority = 0;
    ILabelMaterial* labelMaterial = nullptr; // not counted
    CMapLabelRenderNodesCache renderNodes;
    MapLabelPlacementSet placements;
    std::int32_t placementState = 0; // 0 undecided, 1 rejected, 2 placed
    labeling::LabelingID labelingId;
    labeling::IInternalData* placementObject = nullptr; // the placement tree's
    VisibleAreaTracker transformCache;
    std::uint8_t visible = 0;
    // Working state of the glyph builds, kept so that a frame allocates nothing.
    QZPolyText::LTextPath textPath;
    std::vector<std::uint32_t> pointList;
    SVectorStream straightLine;

    std::uint32_t pointCount() const { return path ? path->count : 0; }
    const float* point(std::uint32_t i) const { return path->data + 3 * std::size_t(i); }
    float* point(std::uint32_t i) { return path->data + 3 * std::size_t(i); }
    // Characters a glyph strip is built for.
    std::size_t characterCount() const;
};

} // namespace tmrender
} // namespace tme
