#include "engine/labels/MapLabelGeometry.h"

#include "engine/construction/LTextPath.h"
#include "engine/labels/CLabelRenderNode.h"
#include "engine/labels/CMapLabelMaterialRenderNode.h"
#include "engine/labels/MapLabelData.h"
#include "engine/scene/CTextureFont.h"
#include "engine/scene/ISceneViewPort.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace tme {
namespace tmrender {

namespace {

// Character metrics for laying a label's text along its line, in hundredths of map metres.
class TextDrawStyle : public QZPolyText::LDrawStyle
{
public:
    TextDrawStyle(const CTextureFont& font, float scale, float letterSpacing)
        : font_(font), scale_(scale), letterSpacing_(letterSpacing)
    {
    }
    void getCharMetrics(const wchar_t* chars, int count, unsigned previousChar, float* advance,
                        float* height) const override
    {
        const std::wstring run(chars, std::size_t(std::max(count, 0)));
        const tmmath::vector2r size = font_.measureLine(run, previousChar, &letterSpacing_);
        float w = size.x;
        if (count == 1) {
            // One character advances by its glyph even when it has no height (a space).
            const unsigned code = unsigned(run[0]);
            const float advanceOnly =
                float(font_.getGlyph(code).xadvance + (previousChar ? font_.getKerning(previousChar, code) : 0));
            w = std::max(w, advanceOnly) + float(font_.letterSpacingPixels(&letterSpacing_));
        }
        if (previousChar == 0 && !run.empty())
            w -= float(font_.getGlyph(unsigned(run[0])).xoffset);
        if (advance)
            *advance = scale_ * w;
        if (height)
            *height = scale_ * size.y;
    }

private:
    const CTextureFont& font_;
    float scale_;
    float letterSpacing_;
};

// Where the glyph quads of one build go: the entry's streams, never beyond their vertices.
struct GlyphWriter
{
    float* positions;
    float* texCoords;
    float* haloTexCoords; // null without a halo
    std::uint32_t capacity;
    std::uint32_t vertexCount;
    float blank[2];     // the font's blank texture corner
    float haloBlank[2]; // the halo font's
    const CTextureFont* font;
    const CTextureFont* haloFont;
    float texelScale; // scene units a texel

    void put(std::uint32_t i, float x, float y, const float* uv, const float* haloUv)
    {
        positions[2 * i] = x;
        positions[2 * i + 1] = y;
        texCoords[2 * i] = uv[0];
        texCoords[2 * i + 1] = uv[1];
        if (haloTexCoords) {
            haloTexCoords[2 * i] = haloUv[0];
            haloTexCoords[2 * i + 1] = haloUv[1];
        }
    }

    // The quads of `run` from `origin`, turned by `angle` degrees and moved `shift` across.
    void emitGlyphRun(float shift, const std::wstring& run, unsigned& previousChar, float angle, float originX,
                      float originY)
    {
        const double theta = double(angle) * 3.141592653589793 / 180.0;
        const float c = float(std::cos(theta)), s = float(std::sin(theta));
        const float k = texelScale;
        float penX = originX + s * shift, penY = originY - c * shift;
        for (const wchar_t ch : run) {
            const auto code = unsigned(ch);
            const CTextureFont::GlyphInfo g = font->getGlyph(code);
            const CTextureFont::GlyphInfo h = haloFont ? haloFont->getGlyph(code) : g;
            const float lead = previousChar == 0 ? 0.0f : float(g.xoffset + font->getKerning(previousChar, code));
            const float left = lead * k, right = (lead + float(g.width)) * k;
            const float top = float(g.yoffset) * k, bottom = float(g.yoffset + g.height) * k;
            const std::uint32_t base = vertexCount == 0 ? 0 : vertexCount + 4;
            if (std::uint64_t(base) + 4 > capacity)
                return;
            auto at = [&](float u, float v, float& x, float& y) {
                x = penX + c * u + s * v;
                y = penY + s * u - c * v;
            };
            float x[4], y[4];
            at(left, top, x[0], y[0]);
            at(left, bottom, x[1], y[1]);
            at(right, top, x[2], y[2]);
            at(right, bottom, x[3], y[3]);
            put(base, x[0], y[0], g.uv + 0, h.uv + 0);
            put(base + 1, x[1], y[1], g.uv + 4, h.uv + 4);
            put(base + 2, x[2], y[2], g.uv + 2, h.uv + 2);
            put(base + 3, x[3], y[3], g.uv + 6, h.uv + 6);
            if (vertexCount != 0) {
                const std::uint32_t j = vertexCount;
                const float px = positions[2 * (j - 1)], py = positions[2 * (j - 1) + 1];
                const float previousUv[2] = {texCoords[2 * (j - 1)], texCoords[2 * (j - 1) + 1]};
                const float previousHalo[2] = {haloTexCoords ? haloTexCoords[2 * (j - 1)] : 0.0f,
                                               haloTexCoords ? haloTexCoords[2 * (j - 1) + 1] : 0.0f};
                put(j, px, py, previousUv, previousHalo);
                put(j + 1, px, py, blank, haloBlank);
                put(j + 2, x[0], y[0], blank, haloBlank);
                put(j + 3, x[0], y[0], g.uv + 0, h.uv + 0);
                vertexCount += 8;
            } else {
                vertexCount = 4;
            }
            penX += c * right;
            penY += s * right;
            previousChar = code;
        }
    }

    // Vertices the text did not reach repeat the last one, so they draw nothing.
    void finish()
    {
        for (std::uint32_t i = vertexCount; i < capacity; ++i) {
            const std::uint32_t from = vertexCount == 0 ? i : vertexCount - 1;
            const float zero[2] = {0.0f, 0.0f};
            const float* p = vertexCount == 0 ? zero : positions + 2 * from;
            const float* uv = vertexCount == 0 ? zero : texCoords + 2 * from;
            const float* halo = vertexCount == 0 || !haloTexCoords ? zero : haloTexCoords + 2 * from;
            put(i, p[0], p[1], uv, halo);
        }
    }
};

// Lays every glyph the text path gives as its own run.
void emitPath(GlyphWriter& writer, QZPolyText::LTextPath& textPath, const std::wstring& text, float shift,
              float sceneFactor, unsigned& previousChar)
{
    float x = 0, y = 0, angle = 0;
    std::int32_t first = 0, count = 0;
    while (textPath.nextGlyph(x, y, angle, first, count)) {
        const std::wstring run = text.substr(std::size_t(first), std::size_t(count));
        writer.emitGlyphRun(shift, run, previousChar, -angle, x * sceneFactor / 100.0f, y * sceneFactor / 100.0f);
        if (!run.empty())
            previousChar = unsigned(run.back());
    }
}

// Puts the two points the build moves back as they were, however it ends.
class PointGuard
{
public:
    PointGuard(MapLabelData& label, std::uint32_t i, std::uint32_t j) : label_(label), i_(i), j_(j)
    {
        std::copy(label.point(i), label.point(i) + 3, savedI_);
        std::copy(label.point(j), label.point(j) + 3, savedJ_);
    }
    ~PointGuard()
    {
        std::copy(savedI_, savedI_ + 3, label_.point(i_));
        std::copy(savedJ_, savedJ_ + 3, label_.point(j_));
    }
    PointGuard(const PointGuard&) = delete;
    PointGuard& operator=(const PointGuard&) = delete;

private:
    MapLabelData& label_;
    std::uint32_t i_, j_;
    float savedI_[3], savedJ_[3];
};

// The text starts exactly at the placement; beyond the last segment the line goes on straight.
void moveStartToPlacement(MapLabelData& label, std::uint32_t index, float offset)
{
    const std::uint32_t n = label.pointCount();
    if (n < 2 || !(offset > 1e-10f) || index + 1 >= n)
        return;
    float* p = label.point(index);
    float* q = label.point(index + 1);
    const float e[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    const float length = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
    if (!(length > 1e-10f))
        return;
    const float u[3] = {e[0] / length, e[1] / length, e[2] / length};
    if (offset < length) {
        for (int c = 0; c < 3; ++c)
            p[c] += offset * u[c];
    } else if (index == n - 2) {
        for (int c = 0; c < 3; ++c) {
            const float start = p[c];
            p[c] = start + offset * u[c];
            q[c] = start + (offset + 1.0f) * u[c];
        }
    }
}

// Whether the text, ending where its width runs out along the line, would read right to left.
bool readsBackwards(const MapLabelData& label, std::uint32_t index, float sceneTextWidth, const ISceneViewPort& vp)
{
    const std::uint32_t n = label.pointCount();
    float remaining = sceneTextWidth;
    const float* a = label.point(index);
    tmmath::vector3r end{0, 0, 0};
    bool found = false;
    for (std::uint32_t k = index + 1; k < n && !found; ++k) {
        const float* q = label.point(k);
        const float d = std::sqrt((q[0] - a[0]) * (q[0] - a[0]) + (q[1] - a[1]) * (q[1] - a[1]) +
                                  (q[2] - a[2]) * (q[2] - a[2]));
        remaining -= d;
        if (remaining <= 0.0f) {
            const float t = d == 0.0f ? 1.0f : 1.0f + remaining / d;
            end = {a[0] + (q[0] - a[0]) * t, a[1] + (q[1] - a[1]) * t, a[2] + (q[2] - a[2]) * t};
            found = true;
        }
        a = q;
    }
    if (!found) {
        const float* last = label.point(n - 1);
        const float* before = label.point(n - 2);
        const float e[3] = {last[0] - before[0], last[1] - before[1], last[2] - before[2]};
        const float length = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
        const float f = length > 0.0f ? remaining / length : 0.0f;
        end = {last[0] + e[0] * f, last[1] + e[1] * f, last[2] + e[2] * f};
    }
    const float* s = label.point(index);
    tmmath::vector2r startScreen{0, 0}, endScreen{0, 0};
    vp.projectToScreen({s[0], s[1], s[2]}, startScreen);
    vp.projectToScreen(end, endScreen);
    return endScreen.x < startScreen.x;
}

void layoutAlongLine(MapLabelData& label, GlyphWriter& writer, const TextDrawStyle& style, std::uint32_t index,
                     float shift, float sceneFactor, float mapFactor, const ISceneViewPort& vp)
{
    const float sceneTextWidth = vp.metresToSpace(label.texelSize * label.textWidth);
    const bool reversed = readsBackwards(label, index, sceneTextWidth, vp);
    std::vector<std::uint32_t>& indices = label.pointList;
    indices.clear();
    for (std::uint32_t i = index; i < label.pointCount(); ++i)
        indices.push_back(i);
    QZPolyText::LTextPath& textPath = label.textPath;
    textPath.layoutText(label.text.c_str(), *label.path, indices, mapFactor * 100.0f, reversed, style);
    textPath.rewind();
    unsigned previous = 0;
    emitPath(writer, textPath, label.text, shift, sceneFactor, previous);
}

void layoutAtPoint(MapLabelData& label, GlyphWriter& writer, const TextDrawStyle& style, std::int32_t alignment,
                   float shift, float sceneFactor, float mapFactor)
{
    const CMapLabelMaterialRenderNode& m = *label.layoutMaterial;
    const CTextureFont& font = *m.font;
    float dx = label.screenAxis[0], dy = label.screenAxis[1];
    const float length = std::hypot(dx, dy);
    dx = length > 0.0f ? dx / length : 0.0f;
    dy = length > 0.0f ? dy / length : 0.0f;
    const float nx = -dy, ny = dx;
    const float* p0 = label.point(0);
    const float advance =
        const_cast<CTextureFont&>(font).getLineHeight() * m.lineHeight * label.texelSize * sceneFactor;
    float across = advance * float(label.lines.size() - 1) * 0.5f;
    SVectorStream& line = label.straightLine;
    if (line.count != 2)
        line.allocate(2, 5);
    std::vector<std::uint32_t>& ends = label.pointList;
    ends.assign({0u, 1u});
    for (const std::wstring& text : label.lines) {
        const tmmath::vector2r size = font.measureLine(text, 0, &m.letterSpacing);
        const float w = size.x - float(font.getGlyph(text.empty() ? 0u : unsigned(text[0])).xoffset);
        const float width = w * (label.texelSize * 100.0f) * sceneFactor / 100.0f;
        // 0 starts at the point, 2 ends there, any other code is centred on it.
        const float start = alignment == 0 ? 0.0f : (alignment == 2 ? -width : -width * 0.5f);
        line.data[0] = p0[0] + start * dx + across * nx;
        line.data[1] = p0[1] + start * dy + across * ny;
        line.data[2] = p0[0] + (width + start) * dx + across * nx;
        line.data[3] = p0[1] + (width + start) * dy + across * ny;
        QZPolyText::LTextPath& textPath = label.textPath;
        textPath.layoutText(text.c_str(), line, ends, mapFactor * 100.0f, false, style);
        textPath.rewind();
        unsigned previous = 0;
        emitPath(writer, textPath, text, shift, sceneFactor, previous);
        across -= advance;
    }
}

} // namespace

void buildLabelGeometry(MapLabelData& label, CMapLabelRenderNodesCache::Entry& entry, std::int32_t index,
                        float offset)
{
    const CMapLabelMaterialRenderNode* m = label.layoutMaterial;
    const ISceneViewPort* vp = label.layoutViewPort;
    const std::uint32_t n = label.pointCount();
    if (!m || !m->font || !vp || n == 0 || index < 0 || std::uint32_t(index) >= n || !entry.node || !entry.positions ||
        !entry.texCoords || !entry.haloTexCoords)
        return;
    const auto start = std::uint32_t(index);
    const std::uint32_t j = start + 1 < n - 1 ? start + 1 : n - 1;
    const PointGuard restore(label, start, j);
    moveStartToPlacement(label, start, offset);

    const std::int32_t alignment = m->horizontalAlignment == 3 ? label.styleB : m->horizontalAlignment;
    const float sceneFactor = vp->metresToSpace(1.0f);
    const float mapFactor = vp->spaceToMetres(1.0f);
    const CTextureFont& font = *m->font;
    GlyphWriter writer{entry.positions->data,
                       entry.texCoords->data,
                       m->haloFont ? entry.haloTexCoords->data : nullptr,
                       std::min({entry.positions->count, entry.texCoords->count, entry.haloTexCoords->count}),
                       0,
                       {m->fontBlank[0], m->fontBlank[1]},
                       {m->haloBlank[0], m->haloBlank[1]},
                       &font,
                       m->haloFont,
                       label.texelSize * sceneFactor};
    const TextDrawStyle style(font, label.texelSize * 100.0f, m->letterSpacing);
    const float shift = -(font.getMetrics().xMiddle * label.texelSize * sceneFactor);
    if (n == 1)
        layoutAtPoint(label, writer, style, alignment, shift, sceneFactor, mapFactor);
    else
        layoutAlongLine(label, writer, style, start, shift, sceneFactor, mapFactor, *vp);
    writer.finish();

    CLabelRenderNode& node = *entry.node;
    const bool halo = m->haloFont != nullptr;
    if (!entry.built) {
        entry.built = 1;
        if (halo)
            node.setStreams(entry.positions.get(), entry.texCoords.get(), entry.haloTexCoords.get());
        else
            node.setStreams(entry.positions.get(), entry.texCoords.get());
        return;
    }
    node.markPositionsChanged();
    if (entry.stale || label.textChanged) {
        node.markTexCoordsChanged();
        if (halo)
            node.markHaloTexCoordsChanged();
    }
}

} // namespace tmrender
} // namespace tme
