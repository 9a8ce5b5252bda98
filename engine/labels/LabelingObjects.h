#pragma once

#include "engine/labels/ConvexOutline.h"
#include "engine/labels/LabelingObject.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace tme {
namespace tmrender {

class CAlphaColorRenderNode;
class ISceneViewPort;
struct SRenderTreeContext;

namespace labeling {

class CDirectionalObject;
class CTree;
struct SLabelLink;

// What the tree reads from the viewport once a frame for its placement objects.
struct SPlacementContext
{
    const ISceneViewPort* viewport = nullptr;
    tmmath::vector3r screenXAxis{0, 0, 0};
    tmmath::vector3r screenYAxis{0, 0, 0};
    tmmath::vector3r backVector{0, 0, 0};
    // 1 / scale; the largest float when the scale is 0.
    float inverseScale = 0.0f;
    // The view direction for projections other than perspective; zero otherwise.
    tmmath::vector3r direction{0, 0, 0};

    void refresh(const ISceneViewPort* view);
};

// The tree's working copy of one label source: measures the label each frame, holds the outline
// it is filed with (reach) and tested with (label), the quadtree links that hold it, and hands
// the verdict to the source. Cached on the source between frames; `release` destroys it, and
// destruction resets the source's visibility (when decided), clears its link and takes the
// object out of a tree that still files it.
class CObject : public IInternalData
{
public:
    explicit CObject(IObject* source);
    ~CObject() override;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    void release() override { delete this; }
    CObject* treeObject() override { return this; }
    // The path object behind this; null for other kinds.
    virtual CDirectionalObject* pathObject() { return nullptr; }
    // State 0; priority and size read again from the source.
    virtual void update(const SPlacementContext& context, const SConvexOutline& root);
    virtual bool reservedQuery() { return false; }
    // Second pass: false when the object stays hidden.
    virtual bool retry() { return false; }
    // (path index, offset) reported to the source.
    virtual std::pair<std::int32_t, float> position() const { return {0, 0.0f}; }
    // Adds the object's outlines to the debug overlay: the reach outline in colour 1, the label
    // outline in 4 when hidden, else 3.
    virtual void drawDebug(CAlphaColorRenderNode& overlay) const;

    void setCache(LabelingCache* labelingCache) { cache = labelingCache; }
    // Shows the source at `position`; records the position in the cache either way. True when
    // the source accepted (state 1).
    bool place();
    // Only from the undecided state: the source hides, the cached positions go, state -1.
    void hide();
    // Hands the object back to its source for the next frame and resets the source's visibility.
    void park();
    // True when `outline` meets the label outline of a shown object in a cell related to this
    // object's cells.
    bool hasShownOverlap(const SConvexOutline& outline) const;

    IObject* source;
    SConvexOutline labelOutline;
    SConvexOutline reachOutline;
    tmmath::vector2r size{0, 0};
    std::uint32_t priority = 0;
    LabelingID id;
    std::int32_t state = 0; // 0 undecided, 1 shown, -1 hidden
    std::vector<SLabelLink*> links; // ordered by address; the links belong to the tree's pool
    LabelingCache* cache = nullptr;
    CTree* filedIn = nullptr; // the tree that queued or files the object this frame

protected:
    // Hides the object and answers false; for updates that cannot measure the label.
    bool fail();
};

// Kind 0: a rectangle at a projected anchor point; both outlines are views of its region.
class CFixedanchorObject : public CObject
{
public:
    using CObject::CObject;
    void update(const SPlacementContext& context, const SConvexOutline& root) override;
    bool retry() override;

    SQuadRegion region;
};

// Kinds 1, 2 and 4 measure nothing: their outlines stay empty, so the tree hides them.
class CAnchorpointObject : public CObject
{
public:
    using CObject::CObject;
};

class CRectangularObject : public CObject
{
public:
    using CObject::CObject;
};

class CPolygonalObject : public CObject
{
public:
    using CObject::CObject;
};

// Adds a closed outline of `count` points (a line loop in colour `colorIndex`) to the overlay;
// nothing for fewer than two points.
void addDebugLoop(CAlphaColorRenderNode& overlay, const tmmath::vector2r* points, std::uint32_t count,
                  std::int32_t colorIndex);

} // namespace labeling
} // namespace tmrender
} // namespace tme
