#include "engine/scene/CTextureFontRenderNode.h"

#include "engine/scene/CTextureFont.h"
#include "engine/scene/CTextureTextRenderNode.h"
#include "engine/scene/ISceneViewPort.h"
#include "engine/scene/TextRasterizer.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace tme {
namespace tmrender {

namespace {

// The last provider id handed out; the first provider gets 1.
std::atomic<std::int32_t> g_lastProviderId{0}; // guarded: atomic

constexpr std::int32_t HaloWidth = 2;

} // namespace

CFontRenderNode::CFontRenderNode(SColorStream* colors) : colors_(colors), id_(++g_lastProviderId) {}

CFontRenderNode::~CFontRenderNode()
{
    CTextRenderNodeList::clear();
}

void CFontRenderNode::clear()
{
    CTextRenderNodeList::clear();
}

void CFontRenderNode::setSizeConverter(const boost::function<float(float)>& converter)
{
    sizeConverter_ = converter;
}

CTextureFontRenderNode::CTextureFontRenderNode(const CTextureFont* font, VAlignmentType vAlign, HAlignmentType hAlign,
                                               const boost::shared_ptr<ParameterScaleFactor>& scaleFactor,
                                               float lineSpacing, SColorStream* colors, const SLabelOffset& offset,
                                               const SLabelingMarginsLMU& margins)
    : CFontRenderNode(colors), font_(font), vAlign_(vAlign), hAlign_(hAlign), scaleFactor_(scaleFactor),
      lineSpacing_(lineSpacing), offset_(offset), margins_(margins), textColors_(colors), registered_(11)
{
    registered_.max_load_factor(1.0f);
}

CTextureFontRenderNode::~CTextureFontRenderNode()
{
    for (const CTextRenderNode* node : registered_) {
        auto& links = const_cast<CTextureTextRenderNode*>(static_cast<const CTextureTextRenderNode*>(node))->registrations_;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
    }
}

void CTextureFontRenderNode::registerNode(CTextureTextRenderNode* node)
{
    if (registered_.insert(node).second)
        node->registrations_.push_back(this);
}

void CTextureFontRenderNode::forgetNode(const CTextRenderNode* node)
{
    registered_.erase(node);
}

CTextRenderNode* CTextureFontRenderNode::createTextRenderNode(const LabelTextRequest& request)
{
    const std::int32_t v = resolveAlignment(vAlign_, request.vAlign);
    const std::int32_t h = resolveAlignment(hAlign_, request.hAlign);
    TextRasterInput input;
    input.colors = textColors_;
    input.font = font_;
    input.text = request.text;
    input.haloWidth = HaloWidth;
    input.hAlign = h;
    input.lineSpacing = lineSpacing_;
    const TInterface<CSysMemSurface> surface = rasterizeText(input);
    std::unique_ptr<CTextureTextRenderNode> node(
        new CTextureTextRenderNode(request.text, getId(), h, v, surface.get(), request.anchor, scaleFactor_));
    registerNode(node.get());
    atlas_.reset();
    positions_.reset();
    texCoords_.reset();
    return node.release();
}

void CTextureFontRenderNode::releaseTextRenderNode(CTextRenderNode* node)
{
    if (!isRegistered(node))
        return;
    auto* text = static_cast<CTextureTextRenderNode*>(node);
    forgetNode(node);
    auto& links = text->registrations_;
    links.erase(std::remove(links.begin(), links.end(), this), links.end());
    if (links.empty())
        text->surface.reset();
}

tmmath::vector2i CTextureFontRenderNode::dotOffset() const
{
    float fx = float(offset_.dx) * 0.1f;
    float fy = float(offset_.dy) * 0.1f;
    if (offset_.refScale != 0) {
        if (viewScale == 0.0f) {
            fx = fy = 0.0f;
        } else {
            fx = fx * float(offset_.refScale) / viewScale;
            fy = fy * float(offset_.refScale) / viewScale;
        }
    }
    return {toIntHalfAway(sizeConverter_(fx)), toIntHalfAway(sizeConverter_(fy))};
}

tmmath::vector2r CTextureFontRenderNode::getLabelOffset(const ISceneViewPort& viewport)
{
    const tmmath::vector2i dots = dotOffset();
    const float k = viewport.screenToMap(tmmath::hardfloat::real32_t::One);
    return {viewport.metresToSpace(float(dots.x) * k), viewport.metresToSpace(float(dots.y) * k)};
}

LabelMetrics CTextureFontRenderNode::measureLabel(const LabelTextRequest& request, const ISceneViewPort& viewport)
{
    LabelMetrics metrics;
    metrics.vAlign = resolveAlignment(vAlign_, request.vAlign);
    metrics.hAlign = resolveAlignment(hAlign_, request.hAlign);
    metrics.offset = getLabelOffset(viewport);
    // measure reads the font only.
    const tmmath::vector2r text = const_cast<CTextureFont*>(font_)->measure(request.text, lineSpacing_, 0.0f);
    const float boxWidth = float(std::int64_t(truncateToInt(text.x)) + 2 * HaloWidth);
    const float boxHeight = float(std::int64_t(truncateToInt(text.y)) + 2 * HaloWidth);
    const float k = viewport.screenToMap(tmmath::hardfloat::real32_t::One);
    metrics.width = viewport.metresToSpace(boxWidth * k);
    metrics.height = viewport.metresToSpace(boxHeight * k);
    for (int i = 0; i < 4; ++i) {
        const float side = i < 2 ? boxHeight : boxWidth;
        metrics.margins[i] = std::min(viewport.metresToSpace(side * resolvedMargins_.relative[i] * k),
                                      viewport.metresToSpace(float(resolvedMargins_.absolute[i]) * k));
    }
    const tmmath::rect2r& area = viewport.getVisibleArea().bounds;
    const float dx = area.maxX - area.minX, dy = area.maxY - area.minY;
    const float cx = area.minX + dx * 0.5f, cy = area.minY + dy * 0.5f;
    const float x = request.anchor.x, y = request.anchor.y;
    metrics.nearView = cx - dx <= x && x <= cx + dx && cy - dy <= y && y <= cy + dy;
    return metrics;
}

void CTextureFontRenderNode::setSizeConverter(const boost::function<float(float)>& converter)
{
    CFontRenderNode::setSizeConverter(converter);
    for (int i = 0; i < 4; ++i) {
        resolvedMargins_.relative[i] = margins_.relative[i];
        resolvedMargins_.absolute[i] = toIntHalfAway(sizeConverter_(float(margins_.absolute[i]) * 0.1f));
    }
}

CTextureFontRenderNode* CTextureFontRenderNode::clone()
{
    std::unique_ptr<CTextureFontRenderNode> copy(new CTextureFontRenderNode(
        font_, vAlign_, hAlign_, scaleFactor_, lineSpacing_, textColors_.get(), offset_, margins_));
    copy->sizeConverter_ = sizeConverter_;
    copy->stateKey_ = stateKey_;
    for (const CTextRenderNode* node : registered_)
        copy->registerNode(const_cast<CTextureTextRenderNode*>(static_cast<const CTextureTextRenderNode*>(node)));
    copy->atlas_ = atlas_;
    copy->positions_ = positions_;
    copy->texCoords_ = texCoords_;
    return copy.release();
}

std::uint32_t CTextureFontRenderNode::tint() const
{
    return colors_ && colors_->data && colors_->count > 0 ? colors_->data[0] : 0xFFFFFFFFu;
}

CFontRenderNode* createTextureFontRenderNode(const ISceneViewPort*, const CTextureFont* font,
                                             boost::intrusive_ptr<SColorStream> colors, VAlignmentType vAlign,
                                             HAlignmentType hAlign,
                                             const boost::shared_ptr<ParameterScaleFactor>& scaleFactor,
                                             float lineSpacing, const SLabelOffset& offset,
                                             const SLabelingMarginsLMU& margins)
{
    return new CTextureFontRenderNode(font, vAlign, hAlign, scaleFactor, lineSpacing, colors.get(), offset, margins);
}

} // namespace tmrender
} // namespace tme
