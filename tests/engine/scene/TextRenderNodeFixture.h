#pragma once

#include "engine/render/CGraphicsPrimitive.h"
#include "engine/scene/CBRTexture.h"
#include "engine/scene/CTextureFontRenderNode.h"
#include "engine/scene/CTextureTextRenderNode.h"
#include "engine/scene/CSceneViewPort.h"
#include "tests/engine/support/RecordingRender.h"
#include "tests/engine/scene/TextFontFixture.h"

#include <boost/make_shared.hpp>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace texttest {

using tme::TInterface;

// A viewport whose visible area and unit conversions are given: `metresPerDot` map metres per
// screen dot and `spacePerMetre` scene units per metre.
class FixedViewPort : public CSceneViewPort
{
public:
    FixedViewPort(float metresPerDot = 1.0f, float spacePerMetre = 1.0f,
                  tmmath::rect2r area = {0.0f, 0.0f, 100.0f, 50.0f})
        : CSceneViewPort(1000.0f, 96.0f), metresPerDot_(metresPerDot), spacePerMetre_(spacePerMetre),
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
    // An attribute array that keeps a copy of the last data it was given.
    class CapturingArray : public rendertest::RecordedArray
    {
    public:
        CapturingArray(glesv2::CBufferCache* cache, std::string* calls, std::vector<float>* copy)
            : RecordedArray(cache, calls), copy_(copy)
        {
        }
        void setData(const void* data, unsigned size, int hint) override
        {
            RecordedArray::setData(data, size, hint);
            copy_->assign(size / 4, 0.0f);
            if (size != 0)
                std::memcpy(copy_->data(), data, size);
        }

    private:
        std::vector<float>* copy_;
    };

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
    glesv2::IVertexAttribArray* createVertexArray(const SVertexStream* stream, int usage) override
    {
        const TInterface<glesv2::IVertexAttribArray> logged(RecordingRender::createVertexArray(stream, usage));
        const auto* first = reinterpret_cast<const float*>(stream->data);
        positions.assign(first, first + stream->count * stream->stride / 4);
        return new CapturingArray(&arrays, &calls, &positions);
    }
    glesv2::IVertexAttribArray* createVectorArray(const SVectorStream* stream, int usage) override
    {
        RecordingRender::createVectorArray(stream, usage);
        texCoords.assign(stream->data, stream->data + stream->count * stream->components);
        return new CapturingArray(&arrays, &calls, &texCoords);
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
    std::vector<float> positions; // x, y per vertex, as last handed to the renderer
    std::vector<float> texCoords; // u, v per vertex
};

struct Fixture
{
    std::unique_ptr<CTextureFont> font = texttest::labelFont();
    TInterface<SColorStream> colours{new SColorStream({0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu})};
    boost::shared_ptr<ParameterScaleFactor> scale = boost::make_shared<ParameterScaleFactor>();

    std::unique_ptr<CTextureFontRenderNode> provider(int vAlign = 0, int hAlign = 0, SLabelOffset offset = {},
                                                     SLabelingMarginsLMU margins = {})
    {
        std::unique_ptr<CTextureFontRenderNode> p(static_cast<CTextureFontRenderNode*>(
            createTextureFontRenderNode(nullptr, font.get(), colours, VAlignmentType(vAlign), HAlignmentType(hAlign),
                                        scale, 1.0f, offset, margins)));
        p->setSizeConverter([](float millimetres) { return millimetres * 10.0f; });
        return p;
    }
};

inline LabelTextRequest request(const std::wstring& text, tmmath::vector3r anchor = {0, 0, 0}, int hAlign = 0,
                                int vAlign = 0)
{
    LabelTextRequest r;
    r.text = text;
    r.anchor = anchor;
    r.hAlign = hAlign;
    r.vAlign = vAlign;
    return r;
}

inline CTextureTextRenderNode* textNode(CTextRenderNode* node)
{
    return static_cast<CTextureTextRenderNode*>(node);
}

} // namespace texttest
