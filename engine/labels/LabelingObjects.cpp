#include "engine/labels/LabelingObjects.h"

#include "engine/labels/LabelingTree.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/CVertexRenderNode.h"
#include "engine/scene/CAlphaColorRenderNode.h"
#include "engine/scene/ISceneViewPort.h"

#include <algorithm>
#include <cmath>

namespace tme {
namespace tmrender {
namespace labeling {

using tmmath::vector2r;
using tmmath::vector3r;

void SPlacementContext::refresh(const ISceneViewPort* view)
{
    viewport = view;
    if (!view)
        return;
    screenXAxis = view->getScreenXAxis();
    screenYAxis = view->getScreenYAxis();
    backVector = view->getBackVector();
    const float scale = view->getScale();
    inverseScale = scale == 0.0f ? tmmath::hardfloat::real32_t::Max : 1.0f / scale;
    if (view->getProjectionMode() != 0) {
        const tmmath::matrix4r& m = view->getViewMatrix();
        direction = {m[2], m[6], m[10]};
    } else {
        direction = {0, 0, 0};
    }
}

CObject::CObject(IObject* labelSource) : source(labelSource)
{
    priority = source->getPriority();
    id = source->getLabelingId();
    size = source->getSize();
}

CObject::~CObject()
{
    if (filedIn)
        filedIn->forget(this);
    if (state != 0)
        source->resetVisibility();
    if (source->getPlacementObject() == this)
        source->setPlacementObject(nullptr);
    links.clear();
}

void CObject::update(const SPlacementContext&, const SConvexOutline&)
{
    state = 0;
    priority = source->getPriority();
    size = source->getSize();
}

bool CObject::place()
{
    const std::pair<std::int32_t, float> at = position();
    const bool shown = source->showAt(at.first, at.second);
    if (cache)
        (*cache)[id].positions.push_back(at);
    if (shown) {
        source->confirmShown();
        state = 1;
    }
    return shown;
}

void CObject::hide()
{
    if (state != 0)
        return;
    source->hide();
    if (cache)
        (*cache)[id].positions.clear();
    state = -1;
}

bool CObject::fail()
{
    hide();
    return false;
}

void CObject::park()
{
    source->setPlacementObject(this);
    links.clear();
    source->resetVisibility();
    filedIn = nullptr;
}

bool CObject::hasShownOverlap(const SConvexOutline& outline) const
{
    for (SLabelLink* link : links)
        if (link->owner->hasShownOverlap(link, outline))
            return true;
    return false;
}

void addDebugLoop(CAlphaColorRenderNode& overlay, const vector2r* points, std::uint32_t count, std::int32_t colorIndex)
{
    if (!points || count < 2)
        return;
    auto* vertices = new CVertexRenderNode(reinterpret_cast<std::uint8_t*>(const_cast<vector2r*>(points)), count, 0, true);
    auto* loop = new CPrimitiveRenderNode(LineLoop, 0, count);
    loop->colorIndex = colorIndex;
    vertices->pushBack(loop);
    overlay.pushBack(vertices);
}

void CObject::drawDebug(CAlphaColorRenderNode& overlay) const
{
    addDebugLoop(overlay, reachOutline.points, reachOutline.pointCount, 1);
    addDebugLoop(overlay, labelOutline.points, labelOutline.pointCount, state == -1 ? 4 : 3);
}

namespace {

float alignedStart(float offset, float extent, std::int32_t alignment)
{
    if (alignment == 0)
        return offset;
    if (alignment == 2)
        return offset - extent;
    return offset - extent / 2.0f;
}

} // namespace

void CFixedanchorObject::update(const SPlacementContext& context, const SConvexOutline& root)
{
    CObject::update(context, root);
    labelOutline.clear();
    reachOutline.clear();
    const ISceneViewPort* view = context.viewport;
    int components = 0;
    int count = 0;
    const float* anchor = source->getAnchorVertices(&components, nullptr, &count);
    if (!view || !anchor || count < 1 || components < 2) {
        fail();
        return;
    }
    const vector2r offset = source->getOffset();
    float margins[4];
    source->getMargins(margins);
    const float heightScale = source->getHeightScale();
    const vector3r at = {anchor[0], anchor[1], components >= 3 ? anchor[2] * heightScale : 0.0f};
    const float x0 = alignedStart(offset.x, size.x, source->getHorizontalAlignment());
    const float y0 = alignedStart(offset.y, size.y, source->getVerticalAlignment());
    vector2r screen;
    if (view->projectToScreen(at, screen) == 2) {
        fail();
        return;
    }
    const auto conv = [view](float length) { return view->mapToScreen(view->spaceToMetres(length)); };
    const float left = screen.x - conv(margins[2]) + conv(x0);
    const float top = screen.y - conv(margins[0]) + conv(y0);
    const float right = left + conv(size.x + margins[2] + margins[3]);
    const float bottom = top + conv(size.y + margins[0] + margins[1]);
    const vector2r corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    vector2r onMap[4];
    for (int i = 0; i < 4; ++i) {
        const vector3r p = view->screenToMapPlane(corners[i]);
        onMap[i] = {p.x, p.y};
    }
    region.build(onMap[0], onMap[1], onMap[2], onMap[3]);
    labelOutline.viewOf(region);
    reachOutline.viewOf(region);
}

bool CFixedanchorObject::retry()
{
    if (hasShownOverlap(labelOutline)) {
        hide();
        return false;
    }
    place();
    source->confirmShown();
    return true;
}

} // namespace labeling
} // namespace tmrender
} // namespace tme
