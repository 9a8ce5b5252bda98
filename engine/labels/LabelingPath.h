#pragma once

#include "engine/labels/LabelingObjects.h"

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {
namespace labeling {

// A run along a label's path, or the band a label covers on it: points, segments, the polygon
// around them and its edges. Rebuilt in place every frame; vectors keep their capacity.
class CPolylineData
{
public:
    struct SSegment
    {
        tmmath::vector2r centre;
        tmmath::vector2r half;
    };

    explicit CPolylineData(int layoutMode) : mode(layoutMode) {}
    virtual ~CPolylineData() = default;

    // Empties the geometry; capacities stay.
    void clear();
    // Upper and lower points, edges and bounds from the run points and directions.
    void buildBand();
    // A view of the band's points, bounds and edges.
    void outline(SConvexOutline& out) const;
    std::size_t segmentCount() const { return segments.size(); }

    int mode;
    std::vector<std::uint8_t> bendFlags; // entry k: the joint at run point k + 1 is sharp
    std::vector<tmmath::vector2r> runPoints;
    float runLength = 0.0f; // the label width while a band is built
    float height = 0.0f;
    std::int32_t verticalAlignment = 1;
    std::vector<tmmath::vector2r> bandPoints;
    std::vector<SSegment> segments;
    std::vector<SOutlineEdge> bandEdges;
    tmmath::rect2r bandBounds{0, 0, 0, 0};
    std::uint32_t firstIndex = 0;
    float startOffset = 0.0f;
    float startDistance = 0.0f;
    // Per run point: the unit direction of the segment starting there (the last one's for the
    // end point) and, per segment, its length.
    std::vector<tmmath::vector2r> directions;
    std::vector<float> lengths;
};

// Fits the run of a path that a label may follow: in layout mode 0 the whole path less the
// trim at its end; in mode 1 the first stretch inside the usable area, less the trim at both
// ends. Sets the bend flags. False (run length 0) when nothing usable remains.
bool fitRun(CPolylineData& run, const float* vertices, int stride, int count, const tmmath::vector2r& size,
            std::int32_t verticalAlignment, const SConvexOutline& usableArea, float trim);
// The band of a label of `size` starting `offset` along the run; restarts past sharp joints
// and fails when a restart lies beyond `largestStart`.
bool bandAt(CPolylineData& band, const CPolylineData& run, const tmmath::vector2r& size, float offset,
            float largestStart);
// Whether the label fits at `offset`; builds the band when it does.
bool fits(CPolylineData& band, const CPolylineData& run, const tmmath::vector2r& size, float offset);
// Lengthens the band by `extension` at both ends.
void extendBand(CPolylineData& band, float extension);

// Kind 3: a label along a path, placed at an offset along the fitted run and tested with the
// band it covers.
class CDirectionalObject : public CObject
{
public:
    CDirectionalObject(IObject* source, int layoutMode);

    // The values the tree refreshes before every update: path parameter, trim length, band
    // extension and the usable area (copied).
    void refresh(IObject* labelSource, const SConvexOutline& usable);
    CDirectionalObject* pathObject() override { return this; }
    void update(const SPlacementContext& context, const SConvexOutline& root) override;
    bool retry() override;
    std::pair<std::int32_t, float> position() const override;
    // The outlines, then a square around every run point, crossed where the joint is sharp.
    void drawDebug(CAlphaColorRenderNode& overlay) const override;

    CPolylineData labelBand;
    CPolylineData fittedRun;
    SConvexOutline usableArea;
    float offset = 0.0f;
    float pathParameter = 0.0f;
    int layoutMode;
    float trimLength = 0.0f;
    float bandExtension = 0.0f;

private:
    // Builds the band at `at` with its extension and makes it the candidate outline; false
    // when the label does not fit there.
    bool bandFor(float at, SConvexOutline& out);
    bool showHere();
};

} // namespace labeling
} // namespace tmrender
} // namespace tme
