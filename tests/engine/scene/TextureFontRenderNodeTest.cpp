#include "engine/render/CGraphicsPrimitive.h"
#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/CBRTexture.h"
#include "engine/scene/CTextureFontRenderNode.h"
#include "engine/scene/CTextureTextRenderNode.h"
#include "engine/scene/ISceneViewPort.h"
#include "tests/engine/render/RecordingRender.h"
#include "tests/engine/scene/TextFontFixture.h"

#include <boost/function.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace tme::tmrender;
using tme::TInterface;

namespace {

// A viewport whose visible area and unit conversions are given: `metresPerDot` map metres per
// screen dot and `spacePerMetre` scene units per metre.
class FixedViewPort : public ISceneViewPort
{
public:
    FixedViewPort(float metresPerDot = 1.0f, float spacePerMetre = 1.0f,
                  tmmath::rect2r area = {0.0f, 0.0f, 100.0f, 50.0f})
        : metresPerDot_(metresPerDot), spacePerMetre_(spacePerMetre),
          area_(tmmath::make_trapezium({area.minX, area.maxY}, {area.maxX, area.maxY}, {area.minX, area.minY},
                                       {area.maxX, area.minY}))
    {
    }
    const tmmath::trapezium<tmmath::hardfloat::real32_t>& getVisibleArea() const override { return area_; }
    float screenToMap(float v) const override { return v * metresPerDot_; }
    float metresToSpace(float v) const override { return v * spacePerMetre_; }

private:
    float metresPerDot_, spacePerMetre_;
    tmmath::trapezium<tmmath::hardfloat::real32_t> area_;
};

// A renderer that answers the transform queries and makes textures and arrays the provider keeps.
class TextRender : public rendertest::RecordingRender
{
public:
    const tmmath::matrix4r* combinedMatrix() override
    {
        RecordingRender::combinedMatrix();
        return &matrix;
    }
    const float* viewportTransform() override
    {
        RecordingRender::viewportTransform();
        return screen;
    }
    ITexture2d* createTexture(ISurface* surface, int unused, int flags) override
    {
        RecordingRender::createTexture(surface, unused, flags);
        atlas = new CBRTexture(surface, flags);
        return atlas.get();
    }
    glesv2::IVertexAttribArray* createVectorArray(const SVectorStream* stream, int usage) override
    {
        RecordingRender::createVectorArray(stream, usage);
        return new rendertest::RecordedArray(&arrays, &calls);
    }
    void drawPrimitive(const CGraphicsPrimitive* primitive) override
    {
        RecordingRender::drawPrimitive(primitive);
        drawn = *primitive;
    }

    tmmath::matrix4r matrix = tmmath::IdentityMatrix;
    float screen[4] = {50, 50, 40, 40};
    TInterface<CBRTexture> atlas;
    CGraphicsPrimitive drawn;
};

struct Fixture
{
    std::unique_ptr<CTextureFont> font = texttest::labelFont();
    TInterface<SColorStream> colours{new SColorStream({0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu})};
    boost::shared_ptr<ParameterScaleFactor> scale = boost::make_shared<ParameterScaleFactor>();

    std::unique_ptr<CTextureFontRenderNode> provider(int vAlign = 0, int hAlign = 0, SLabelOffset offset = {},
                                                     SLabelingMarginsLMU margins = {})
    {
        std::unique_ptr<CTextureFontRenderNode> p(static_cast<CTextureFontRenderNode*>(createTextureFontRenderNode(
            nullptr, font.get(), colours, VAlignmentType(vAlign), HAlignmentType(hAlign), scale, 1.0f, offset,
            margins)));
        p->setSizeConverter([](float millimetres) { return millimetres * 10.0f; });
        return p;
    }
};

LabelTextRequest request(const std::wstring& text, tmmath::vector3r anchor = {0, 0, 0}, int hAlign = 0,
                         int vAlign = 0)
{
    LabelTextRequest r;
    r.text = text;
    r.anchor = anchor;
    r.hAlign = hAlign;
    r.vAlign = vAlign;
    return r;
}

CTextureTextRenderNode* textNode(CTextRenderNode* node)
{
    return static_cast<CTextureTextRenderNode*>(node);
}

TEST(TextureFontRenderNodeTest, ProvidersAndClonesGetNewIds)
{
    Fixture f;
    const auto first = f.provider();
    const auto second = f.provider();
    EXPECT_EQ(second->getId(), first->getId() + 1);
    std::unique_ptr<CTextureFontRenderNode> copy(second->clone());
    EXPECT_EQ(copy->getId(), second->getId() + 1);
}

TEST(TextureFontRenderNodeTest, MeasuresTheBoxWithItsHalo)
{
    Fixture f;
    const auto p = f.provider();
    // "Q" measures 57 × 14 dots; the box adds 2 dots of halo on every side: 61 × 18 dots, then
    // 0.5 map metres per dot and 4 scene units per metre.
    const LabelMetrics m = p->measureLabel(request(L"Q"), FixedViewPort(0.5f, 4.0f));
    EXPECT_EQ(m.width, 61 * 2.0f);
    EXPECT_EQ(m.height, 18 * 2.0f);
    EXPECT_FALSE(std::isnan(m.offset.x));
}

TEST(TextureFontRenderNodeTest, AlignmentsResolveAgainstTheLabel)
{
    Fixture f;
    struct Case
    {
        int providerV, providerH, labelV, labelH, v, h;
    } cases[] = {
        {3, 3, 2, 1, 2, 1}, // the label's own
        {0, 2, 2, 1, 0, 2}, // the provider's
        {3, 3, 3, 3, 0, 0}, // nobody chose: the first code
        {3, 3, 7, -1, 0, 0}, // unknown codes are drawn as 0 instead of failing every frame
        {5, 9, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const auto p = f.provider(c.providerV, c.providerH);
        const LabelMetrics m = p->measureLabel(request(L"A", {0, 0, 0}, c.labelH, c.labelV), FixedViewPort());
        EXPECT_EQ(m.vAlign, c.v);
        EXPECT_EQ(m.hAlign, c.h);
        std::unique_ptr<CTextRenderNode> node(p->createTextRenderNode(request(L"A", {0, 0, 0}, c.labelH, c.labelV)));
        EXPECT_EQ(node->vAlign, c.v);
        EXPECT_EQ(node->hAlign, c.h);
        EXPECT_EQ(node->providerId, p->getId());
    }
}

TEST(TextureFontRenderNodeTest, OffsetsFollowTheViewScale)
{
    Fixture f;
    struct Case
    {
        SLabelOffset offset;
        float viewScale;
        float x, y;
    } cases[] = {
        {{0, 15, -5}, 4000.0f, 15, -5}, // 1.5 mm and −0.5 mm at 10 dots per millimetre
        {{2000, 15, -5}, 4000.0f, 8, -3}, // 7.5 and −2.5 dots, rounded half away from zero
        {{2000, 15, -5}, 0.0f, 0, 0},     // no view scale yet: no offset
    };
    for (const Case& c : cases) {
        const auto p = f.provider(0, 0, c.offset);
        p->viewScale = c.viewScale;
        const tmmath::vector2r offset = p->getLabelOffset(FixedViewPort(0.5f, 4.0f));
        EXPECT_EQ(offset.x, c.x * 2.0f) << c.offset.refScale << " " << c.viewScale;
        EXPECT_EQ(offset.y, c.y * 2.0f);
        EXPECT_EQ(p->measureLabel(request(L"A"), FixedViewPort(0.5f, 4.0f)).offset, offset);
    }
    auto unbound = f.provider(0, 0, {0, 15, -5});
    EXPECT_THROW(unbound->setSizeConverter(boost::function<float(float)>()), boost::bad_function_call);
    EXPECT_THROW(unbound->getLabelOffset(FixedViewPort()), boost::bad_function_call);
}

TEST(TextureFontRenderNodeTest, MarginsTakeTheSmallerOfRelativeAndAbsolute)
{
    Fixture f;
    SLabelingMarginsLMU margins;
    for (int i = 0; i < 4; ++i) {
        margins.relative[i] = 0.5f;
        margins.absolute[i] = 25;
    }
    const auto p = f.provider(0, 0, {}, margins);
    EXPECT_EQ(p->getMargins().absolute[0], 25) << "resolved at 10 dots per millimetre";
    p->setSizeConverter([](float millimetres) { return millimetres * 4.0f; });
    EXPECT_EQ(p->getMargins().absolute[0], 10) << "2.5 mm at 4 dots per millimetre";
    EXPECT_EQ(p->getMargins().relative[3], 0.5f);
    // The box of "Q" is 61 × 18 dots: half its height (9) is below 10 dots, half its width is not.
    const LabelMetrics m = p->measureLabel(request(L"Q"), FixedViewPort());
    EXPECT_EQ(m.margins[0], 9.0f);
    EXPECT_EQ(m.margins[1], 9.0f);
    EXPECT_EQ(m.margins[2], 10.0f);
    EXPECT_EQ(m.margins[3], 10.0f);
}

TEST(TextureFontRenderNodeTest, NearViewIsTheVisibleAreaGrownByHalf)
{
    Fixture f;
    const auto p = f.provider();
    struct Case
    {
        float x, y;
        bool near;
    } cases[] = {{50, 25, true}, {150, 75, true}, {-50, -25, true}, {150.5f, 0, false}, {0, -25.5f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(p->measureLabel(request(L"A", {c.x, c.y, 0}), FixedViewPort()).nearView, c.near)
            << c.x << ", " << c.y;
}

} // namespace
