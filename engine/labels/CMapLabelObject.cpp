#include "engine/labels/CMapLabelObject.h"

#include "engine/labels/CLabelRenderNode.h"
#include "engine/labels/CMapLabelMaterialRenderNode.h"
#include "engine/labels/MapLabelData.h"
#include "engine/scene/CTextureFont.h"
#include "engine/scene/ILabelMaterial.h"
#include "engine/scene/ISceneViewPort.h"
#include "engine/scene/SRenderTreeContext.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tme {
namespace tmrender {

namespace {

constexpr float LargestFloat = 3.4028235e38f;

const ISceneViewPort* labelViewport(const SRenderTreeContext& context)
{
    return context.sceneContext ? context.sceneContext->getViewPort() : nullptr;
}

// Placement values of a text style are tenths of a millimetre on the screen.
float millimetres(std::int32_t tenths)
{
    return float(tenths) * 0.1f;
}

std::int32_t placementDots(const ISceneViewPort& vp, std::int32_t tenths)
{
    return std::int32_t(vp.millimetresToScreen(millimetres(tenths)) + 0.5f);
}

float sceneOfMillimetres(const ISceneViewPort& vp, float mm)
{
    return vp.metresToSpace(vp.screenToMap(vp.millimetresToScreen(mm)));
}

// The text's width less the first glyph's lead, and its height, in texels.
void measureLabelLine(const CTextureFont& font, const std::wstring& line, float letterSpacing, float& width,
                 float& height)
{
    const tmmath::vector2r size = font.measureLine(line, 0, &letterSpacing);
    const unsigned first = line.empty() ? 0u : unsigned(line[0]);
    width = size.x - float(font.getGlyph(first).xoffset);
    height = size.y;
}

// The share of the screen height kept free at the top in a tilted view.
float topInsetShare(float tiltDegrees, float dotsPerTexel)
{
    float f = 0.0f;
    if (dotsPerTexel >= 1.6f) {
        const std::uint32_t bits = 0x3E4CCCCCu;
        std::memcpy(&f, &bits, sizeof f);
    } else if (dotsPerTexel > 0.6f) {
        const float e = dotsPerTexel - 0.6f;
        f = 0.01f * e * (40.0f - 20.0f * e);
    }
    if (tiltDegrees < 25.0f)
        return 0.0f;
    const float t = std::min(tiltDegrees, 45.0f) - 25.0f;
    const float q = 0.01f * t * (2.0f - 0.05f * t);
    return f < q ? q - f : 0.0f;
}

MapLabelData::Box squareAround(const float* p, float half)
{
    return {p[0] - half, p[1] - half, p[0] + half, p[1] + half};
}

void grow(MapLabelData::Box& box, const MapLabelData::Box& other)
{
    box.minX = std::min(box.minX, other.minX);
    box.minY = std::min(box.minY, other.minY);
    box.maxX = std::max(box.maxX, other.maxX);
    box.maxY = std::max(box.maxY, other.maxY);
}

bool touches(const MapLabelData::Box& box, const float rect[4])
{
    return box.maxX >= rect[0] && box.maxY >= rect[1] && box.minX <= rect[2] && box.minY <= rect[3];
}

// The collision boxes of a line: box i covers segment i; a text longer than the line reaches on
// beyond its end.
void lineBoxes(MapLabelData& d)
{
    const std::uint32_t n = d.pointCount();
    const float h = d.sceneHeight;
    d.collisionBoxes.push_back(squareAround(d.point(0), h));
    float length = 0.0f;
    for (std::uint32_t i = 1; i < n; ++i) {
        const MapLabelData::Box b = squareAround(d.point(i), h);
        if (b.minX <= b.maxX && b.minY <= b.maxY)
            grow(d.collisionBoxes.back(), b);
        d.collisionBoxes.push_back(b);
        length += std::hypot(d.point(i)[0] - d.point(i - 1)[0], d.point(i)[1] - d.point(i - 1)[1]);
    }
    d.collisionBoxes.pop_back();
    const float missing = d.sceneWidth - length;
    const float* last = d.point(n - 1);
    const float* before = d.point(n - 2);
    const float dx = last[0] - before[0], dy = last[1] - before[1];
    const float segment = std::hypot(dx, dy);
    if (missing > 0.0f && segment > 0.0f) {
        const float beyond[2] = {last[0] + dx / segment * missing, last[1] + dy / segment * missing};
        grow(d.collisionBoxes.back(), squareAround(beyond, h));
    }
}

void pointBox(MapLabelData& d)
{
    const float* p = d.point(0);
    const float ax = d.screenAxis[0], ay = d.screenAxis[1];
    const float hw = d.sceneWidth * 0.5f, hh = d.sceneHeight * 0.5f;
    MapLabelData::Box box{LargestFloat, LargestFloat, -LargestFloat, -LargestFloat};
    for (float su : {-1.0f, 1.0f})
        for (float sv : {-1.0f, 1.0f}) {
            const float x = p[0] + su * hw * ax + sv * hh * -ay;
            const float y = p[1] + su * hw * ay + sv * hh * ax;
            grow(box, {x, y, x, y});
        }
    d.collisionBoxes.push_back(box);
}

} // namespace

CMapLabelObject::CMapLabelObject(const SLabelObjectArgs& args) : impl_(boost::make_shared<MapLabelData>())
{
    MapLabelData& d = *impl_;
    d.text = args.text;
    d.isPath = args.multiPoint;
    d.styleA = args.vAlign;
    d.styleB = args.hAlign;
    d.priority = args.priority;
    d.labelMaterial = args.material;
    // The given stream is shared with the loader; the label lays itself out on its own copy.
    const SVectorStream* given = args.anchorPoints;
    const std::uint32_t count = given && given->data && given->components >= 2 ? given->count : 0;
    d.path = new SVectorStream;
    d.path->allocate(count, 6);
    for (std::uint32_t i = 0; i < count; ++i) {
        const float* from = given->data + std::size_t(i) * given->components;
        float* to = d.point(i);
        to[0] = from[0];
        to[1] = from[1];
        to[2] = given->components > 2 ? from[2] : 0.0f;
    }
    if (count == 1) {
        splitTextLines(d.text, d.lines);
        std::copy(d.point(0), d.point(0) + 3, d.givenPoint);
    }
    d.collisionBoxes.reserve(count);
    d.pathBounds = {LargestFloat, LargestFloat, -LargestFloat, -LargestFloat};
    for (std::uint32_t i = 0; i < count; ++i) {
        const float* p = d.point(i);
        if (p[0] < d.pathBounds.minX)
            d.pathBounds.minX = p[0];
        if (p[1] < d.pathBounds.minY)
            d.pathBounds.minY = p[1];
        if (p[0] > d.pathBounds.maxX)
            d.pathBounds.maxX = p[0];
        if (p[1] > d.pathBounds.maxY)
            d.pathBounds.maxY = p[1];
    }
}

CMapLabelObject::~CMapLabelObject()
{
    if (labeling::IInternalData* object = impl_->placementObject) {
        impl_->placementObject = nullptr;
        object->release();
    }
}

bool CMapLabelObject::layout(const SRenderTreeContext& context)
{
    MapLabelData& d = *impl_;
    const ISceneViewPort* viewport = labelViewport(context);
    CLabelMaterialRenderNode* node = d.labelMaterial ? d.labelMaterial->getLabelMaterialRenderNode() : nullptr;
    const auto* m = dynamic_cast<const CMapLabelMaterialRenderNode*>(node);
    if (!viewport || !m || !m->font || d.pointCount() == 0)
        return false;
    const ISceneViewPort& vp = *viewport;

    d.duplicationDistance = sceneOfMillimetres(vp, millimetres(m->textLimit));
    d.screenSideInset = placementDots(vp, m->textBlock[1]);
    d.screenBottomInset = placementDots(vp, m->textBlock[2]);
    d.endingsOffset = sceneOfMillimetres(vp, millimetres(m->textBlock[0]));
    d.labelMargins = sceneOfMillimetres(vp, millimetres(m->textBlock[3]));

    if (m != d.measuredMaterial) {
        if (d.pointCount() > 1) {
            measureLabelLine(*m->font, d.text, m->letterSpacing, d.textWidth, d.textHeight);
        } else {
            d.textWidth = d.textHeight = 0.0f;
            for (const std::wstring& line : d.lines) {
                float w = 0.0f, h = 0.0f;
                measureLabelLine(*m->font, line, m->letterSpacing, w, h);
                d.textWidth = std::max(d.textWidth, w);
                d.textHeight += const_cast<CTextureFont*>(m->font)->getLineHeight();
            }
        }
        d.measuredMaterial = m;
        d.textChanged = 1;
    }

    const float dotsPerTexel = vp.metresToScreen(m->glyphScale(vp.getScale()));
    d.texelSize = vp.screenToMap(dotsPerTexel);
    d.sceneWidth = vp.metresToSpace(d.texelSize * d.textWidth);
    d.sceneHeight = vp.metresToSpace(d.texelSize * d.textHeight);

    const float tilt = vp.getTilt() * (180.0f / 3.14159265358979f);
    d.screenTopInset = std::int32_t(topInsetShare(tilt, dotsPerTexel) * vp.getScreenSize().y + 0.5f);

    const tmmath::vector3r axis = vp.getScreenXAxis();
    const float length = std::hypot(axis.x, axis.y);
    d.screenAxis[0] = length > 0.0f ? axis.x / length : 0.0f;
    d.screenAxis[1] = length > 0.0f ? axis.y / length : 0.0f;

    // Every layout starts from the point as given.
    if (d.pointCount() == 1)
        std::copy(d.givenPoint, d.givenPoint + 3, d.point(0));

    bool visible = false;
    const float* rect = context.visibleRect;
    const float r = std::max(d.sceneWidth, d.sceneHeight);
    const MapLabelData::Box& b = d.pathBounds;
    if (!(b.maxX + r < rect[0] || b.maxY + r < rect[1] || b.minX - r > rect[2] || b.minY - r > rect[3])) {
        d.collisionBoxes.clear();
        if (d.pointCount() == 1)
            pointBox(d);
        else
            lineBoxes(d);
        for (const MapLabelData::Box& box : d.collisionBoxes)
            visible = visible || touches(box, rect);
    }

    d.layoutMaterial = m;
    d.layoutViewPort = &vp;
    d.anchorOffset[0] = d.anchorOffset[1] = 0.0f;
    if (d.pointCount() == 1) {
        float ox = millimetres(m->offset.dx), oy = millimetres(m->offset.dy);
        if (m->offset.refScale != 0) {
            const float scale = vp.getScale();
            ox = scale == 0.0f ? 0.0f : ox * float(m->offset.refScale) / scale;
            oy = scale == 0.0f ? 0.0f : oy * float(m->offset.refScale) / scale;
        }
        d.anchorOffset[0] = sceneOfMillimetres(vp, ox);
        d.anchorOffset[1] = sceneOfMillimetres(vp, oy);
        float* p = d.point(0);
        p[0] += d.anchorOffset[0] * d.screenAxis[0] - d.anchorOffset[1] * d.screenAxis[1];
        p[1] += d.anchorOffset[0] * d.screenAxis[1] + d.anchorOffset[1] * d.screenAxis[0];
    }
    return visible;
}

labeling::IObject* CMapLabelObject::prepareLabel(SRenderTreeContext& context, const labeling::LabelingID& id)
{
    MapLabelData& d = *impl_;
    if (d.transformCache.hasChanged(labelViewport(context)))
        d.visible = layout(context) ? 1 : 0;
    d.placements.clear();
    d.labelingId = id;
    return d.visible ? this : nullptr;
}

void CMapLabelObject::prepareRenderNode(SRenderTreeContext& context)
{
    MapLabelData& d = *impl_;
    if (d.transformCache.hasChanged(labelViewport(context)))
        d.visible = layout(context) ? 1 : 0;
    if (!d.visible)
        return;
    d.renderNodes.update(context, d, d.placements);
    d.textChanged = 0;
}

void CMapLabelObject::submitRenderNode(SRenderTreeContext&)
{
    MapLabelData& d = *impl_;
    CLabelMaterialRenderNode* material = d.labelMaterial ? d.labelMaterial->getLabelMaterialRenderNode() : nullptr;
    if (!d.visible || !material)
        return;
    for (CLabelRenderNode* node : d.renderNodes.activeNodes())
        material->labels.pushBack(node);
}

void CMapLabelObject::releaseLabel()
{
    MapLabelData& d = *impl_;
    if (labeling::IInternalData* object = d.placementObject) {
        d.placementObject = nullptr;
        object->release();
    }
    d.renderNodes.releaseGpuBuffers();
}

labeling::LabelingID CMapLabelObject::getLabelingId() const
{
    return impl_->labelingId;
}

std::uint32_t CMapLabelObject::getPriority() const
{
    return impl_->priority;
}

tmmath::vector2r CMapLabelObject::getSize() const
{
    return {impl_->sceneWidth, impl_->sceneHeight};
}

std::int32_t CMapLabelObject::getHorizontalAlignment() const
{
    return impl_->styleB;
}

tmmath::vector2r CMapLabelObject::getOffset() const
{
    return {impl_->anchorOffset[0], impl_->anchorOffset[1]};
}

void CMapLabelObject::getMargins(float margins[4]) const
{
    std::fill(margins, margins + 4, 0.0f);
}

float CMapLabelObject::getPathParameter() const
{
    return impl_->duplicationDistance;
}

std::int32_t CMapLabelObject::getTopInset() const
{
    return std::max(impl_->screenTopInset, impl_->screenBottomInset);
}

std::int32_t CMapLabelObject::getBottomInset() const
{
    return impl_->screenBottomInset;
}

std::int32_t CMapLabelObject::getSideInset() const
{
    return impl_->screenSideInset;
}

float CMapLabelObject::getPathTrimLength() const
{
    return impl_->endingsOffset;
}

float CMapLabelObject::getBandExtension() const
{
    return impl_->labelMargins;
}

std::int32_t CMapLabelObject::getPlacementKind() const
{
    return impl_->isPath == 1 ? 3 : 0;
}

const float* CMapLabelObject::getAnchorVertices(int* components, int* stride, int* count)
{
    const MapLabelData& d = *impl_;
    if (components)
        *components = 2;
    if (stride)
        *stride = 3 * int(sizeof(float));
    if (count)
        *count = int(d.pointCount());
    return d.pointCount() ? d.path->data : nullptr;
}

bool CMapLabelObject::showAt(std::int32_t index, float offset)
{
    MapLabelData& d = *impl_;
    const std::uint32_t n = d.pointCount();
    if (index < 0 || std::uint32_t(index) >= n)
        return false;
    if (n > 1 && std::uint32_t(index) + 1 == n) {
        const float* a = d.point(n - 2);
        const float* b = d.point(n - 1);
        const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
        offset += std::sqrt(dx * dx + dy * dy + dz * dz);
        index = std::int32_t(n - 2);
    }
    d.placements.insert(map_label_placement_key(index, offset));
    d.placementState = 2;
    return true;
}

void CMapLabelObject::hide()
{
    MapLabelData& d = *impl_;
    if (d.placementState != 1)
        d.placements.clear();
    d.placementState = 1;
}

void CMapLabelObject::resetVisibility()
{
    impl_->placementState = 0;
}

bool CMapLabelObject::isShown() const
{
    return impl_->placementState == 2;
}

labeling::IInternalData* CMapLabelObject::getPlacementObject() const
{
    return impl_->placementObject;
}

void CMapLabelObject::setPlacementObject(labeling::IInternalData* object)
{
    impl_->placementObject = object;
}

MapLabelPlacementKey map_label_placement_key(std::int32_t index, float offset)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &offset, sizeof bits);
    return (std::uint64_t(bits) << 32) | std::uint32_t(index);
}

std::int32_t map_label_placement_index(MapLabelPlacementKey key)
{
    return std::int32_t(std::uint32_t(key & 0xFFFFFFFFu));
}

float map_label_placement_offset(MapLabelPlacementKey key)
{
    const auto bits = std::uint32_t(key >> 32);
    float offset = 0.0f;
    std::memcpy(&offset, &bits, sizeof offset);
    return offset;
}

std::size_t MapLabelData::characterCount() const
{
    if (pointCount() > 1)
        return text.size();
    std::size_t n = 0;
    for (const std::wstring& line : lines)
        n += line.size();
    return n;
}

} // namespace tmrender
} // namespace tme
