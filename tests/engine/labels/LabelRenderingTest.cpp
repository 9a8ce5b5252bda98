#include "engine/construction/TexturedTriangles.h"
#include "engine/labels/CLabelRenderNode.h"
#include "engine/labels/CMapLabelMaterialRenderNode.h"
#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/CTextureFont.h"
#include "tests/engine/support/RecordingRender.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace tme::tmrender;
using rendertest::RecordingRender;
using tme::TInterface;

// A renderer whose vector arrays exist, so that re-uploads can be seen.
class ArrayRecordingRender : public RecordingRender
{
public:
    glesv2::IVertexAttribArray* createVectorArray(const SVectorStream* stream, int usage) override
    {
        RecordingRender::createVectorArray(stream, usage);
        return new rendertest::RecordedArray(&arrays, &calls);
    }
    void drawTransformed(const tmmath::matrix4r* matrix, const glesv2::IVertexAttribArray* const* arrays,
                         const CGraphicsPrimitive* primitive, int colorIndex) override
    {
        RecordingRender::drawTransformed(matrix, arrays, primitive, colorIndex);
        identity = *matrix == tmmath::IdentityMatrix;
        haloArray = arrays[2] != nullptr;
        drawn = *primitive;
    }
    bool identity = false;
    bool haloArray = false;
    CGraphicsPrimitive drawn;
};

StreamRef<SVectorStream> labelVectors(const std::vector<float>& values, std::uint32_t type = 5)
{
    StreamRef<SVectorStream> stream(new SVectorStream);
    std::vector<float> copy(values);
    stream->assign(copy.data(), std::uint32_t(copy.size() / SVectorStream::componentsForType(type)), type, true);
    return stream;
}

// Four corners of a quad as a strip: top-left, bottom-left, top-right, bottom-right.
std::vector<float> stripQuad(float x0, float y0, float x1, float y1)
{
    return {x0, y0, x0, y1, x1, y0, x1, y1};
}

TEST(LabelRenderNodeTest, StreamsAndTheirArrays)
{
    CLabelRenderNode node;
    ArrayRecordingRender render;
    auto positions = labelVectors(stripQuad(0, 0, 1, 1));
    auto texCoords = labelVectors(stripQuad(0, 0, 1, 1));
    auto halo = labelVectors(stripQuad(0, 0, 1, 1));
    node.setStreams(positions.get(), texCoords.get(), halo.get());
    EXPECT_EQ(node.primitive.mode, TriangleStrip);
    EXPECT_EQ(node.primitive.count, 4u);

    node.draw(&render);
    EXPECT_EQ(render.take(), "createVectorArray 0; createVectorArray 0; createVectorArray 0; drawTransformed 0");
    EXPECT_TRUE(render.identity);
    EXPECT_TRUE(render.haloArray);
    node.draw(&render);
    EXPECT_EQ(render.take(), "drawTransformed 0");
    node.markPositionsChanged();
    node.draw(&render);
    EXPECT_EQ(render.take(), "setData 32 0; drawTransformed 0");

    // The same streams again stay alive and keep their arrays (they need one upload).
    const int before = positions->referenceCount();
    node.setStreams(positions.get(), texCoords.get(), halo.get());
    EXPECT_EQ(positions->referenceCount(), before);
    node.draw(&render);
    EXPECT_EQ(render.take(), "setData 32 0; setData 32 0; setData 32 0; drawTransformed 0");

    // Two streams drop the halo; another component count makes a new array.
    auto positions3 = labelVectors({0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0}, 6);
    node.setStreams(positions3.get(), texCoords.get());
    EXPECT_FALSE(node.haloTexCoords);
    EXPECT_FALSE(node.haloTexCoordArray);
    EXPECT_EQ(halo->referenceCount(), 1);
    node.draw(&render);
    EXPECT_EQ(render.take(), "createVectorArray 0; setData 32 0; drawTransformed 0");
    EXPECT_FALSE(render.haloArray);

    std::unique_ptr<ISpecialRenderNode> copy(node.clone());
    auto& clone = static_cast<CLabelRenderNode&>(*copy);
    EXPECT_NE(clone.positions.get(), node.positions.get());
    EXPECT_EQ(clone.positions->count, 4u);
    EXPECT_FALSE(clone.haloTexCoords);
    EXPECT_FALSE(clone.positionArray);
    EXPECT_EQ(clone.primitive.count, 4u);

    // An empty position stream: nothing held, nothing drawn.
    auto empty = labelVectors({});
    node.setStreams(empty.get(), texCoords.get());
    EXPECT_FALSE(node.positions);
    EXPECT_FALSE(node.texCoords);
    EXPECT_EQ(node.primitive.count, 0u);
    node.draw(&render);
    EXPECT_EQ(render.take(), "");
}

TEST(TexturedSpanTest, BilinearWeightsAndCoverageOver)
{
    struct Case
    {
        std::uint8_t t00, t01;
        std::int32_t u;
        std::uint32_t expected;
    } cases[] = {
        {255, 0, 0, 254}, // on a texel centre the right neighbour still weighs 1/256
        {0, 255, 0, 0},
        {0, 255, 0xFF00, 255}, // f = 255 gives the neighbour exactly
        {100, 100, 0x8000, 100},
    };
    for (const Case& c : cases) {
        const std::uint8_t texels[4] = {c.t00, c.t01, c.t00, c.t01};
        EXPECT_EQ(textured::sample(texels, 2, c.u, 0), c.expected) << int(c.t00) << " " << int(c.t01);
    }
    // Full coverage of opaque white over white stays white without saturation; no coverage
    // leaves the pixel.
    EXPECT_EQ(textured::coverOver(0xFFFFFFFFu, 0xFFFFFFFFu, 255), 0xFFFFFFFFu);
    EXPECT_EQ(textured::coverOver(0x80402010u, 0xFFFFFFFFu, 0), 0x80402010u);
    EXPECT_EQ(textured::coverOver(0xFF000000u, 0xFFFFFFFFu, 255), 0xFFFEFEFEu);
    EXPECT_EQ(textured::modulate(0xFFFFFFFFu, 255), 0xFFFEFEFEu);
}

// A software target with a texture of full coverage and records placed in screen space.
struct TexturedFixture
{
    explicit TexturedFixture(bool depth, int size = 8)
        : frame(depth ? std::unique_ptr<CBRFrameBuffer>(new CBRFrameBufferARGBD(size, size))
                      : std::unique_ptr<CBRFrameBuffer>(new CBRFrameBufferARGB(size, size))),
          colours(new SColorStream({0xFFFFFFFFu, 0xFF0000FFu}))
    {
        texels.assign(16, 255);
        for (CBRTexturedPSP* program : {static_cast<CBRTexturedPSP*>(&label), static_cast<CBRTexturedPSP*>(&model)}) {
            program->setUp(*frame, colours.get());
            program->texels = texels.data();
            program->textureWidth = 4;
            program->textureHeight = 4;
        }
    }
    // Screen-space records, inside the view, u and v 0.5.
    void place(const std::vector<std::vector<float>>& points)
    {
        stage.reserve(std::uint32_t(points.size()));
        for (std::size_t i = 0; i < points.size(); ++i) {
            STransformedVertex& v = stage.vertices[i];
            v = STransformedVertex{};
            v.clipW = 1;
            v.inside = 1;
            v.screenX = points[i][0];
            v.screenY = points[i][1];
            v.depth = points[i].size() > 2 ? points[i][2] : 0.0f;
            v.u = v.v = 0.5f;
        }
    }
    static CGraphicsPrimitive range(std::int32_t mode, std::uint32_t count)
    {
        CGraphicsPrimitive p;
        p.mode = mode;
        p.count = count;
        return p;
    }
    std::vector<int> litColumns(int row)
    {
        std::vector<int> lit;
        for (int c = 0; c < frame->planeWidth; ++c)
            if (frame->pixelAt(row, c) != 0)
                lit.push_back(c);
        return lit;
    }
    int litCount()
    {
        int n = 0;
        for (int r = 0; r < frame->planeHeight; ++r)
            n += int(litColumns(r).size());
        return n;
    }

    std::unique_ptr<CBRFrameBuffer> frame;
    StreamRef<SColorStream> colours;
    std::vector<std::uint8_t> texels;
    CBRTexturedVertexStage stage;
    CBRPSPATMCI label;
    CBRPSPLTMCID model;
};

TEST(TexturedTrianglesTest, SpansDrawPixelsWhoseCentresTheyCover)
{
    struct Case
    {
        float x0, x1;
        std::vector<int> lit;
    } cases[] = {{0.4f, 1.4f, {0}}, {0.6f, 1.4f, {}}, {0.5f, 1.5f, {1}}};
    for (const Case& c : cases) {
        TexturedFixture f(true);
        f.place({{c.x0, 0}, {c.x1, 0}, {c.x1, 1}, {c.x0, 1}});
        ModelTriangles::assemble(TexturedFixture::range(Quads, 4), f.stage, f.model);
        EXPECT_EQ(f.litColumns(0), c.lit) << c.x0 << " " << c.x1;
        EXPECT_EQ(f.litCount(), int(c.lit.size()));
    }
}

TEST(TexturedTrianglesTest, ModelPixelsAreDepthTestedAndOpaque)
{
    TexturedFixture f(true);
    f.place({{0, 0, 0.5f}, {4, 0, 0.5f}, {4, 4, 0.5f}, {0, 4, 0.5f}});
    ModelTriangles::assemble(TexturedFixture::range(Quads, 4), f.stage, f.model);
    EXPECT_EQ(f.frame->pixelAt(1, 1), 0xFFFEFEFEu);
    // A face parallel to the screen is stored 0x40 units behind its depth.
    EXPECT_EQ(f.frame->depthAt(1, 1), (1 << 25) + 0x40);
    // Exactly the same face again is not nearer: nothing changes.
    f.model.selectColour(1);
    ModelTriangles::assemble(TexturedFixture::range(Quads, 4), f.stage, f.model);
    EXPECT_EQ(f.frame->pixelAt(1, 1), 0xFFFEFEFEu);
}

TEST(TexturedTrianglesTest, CullModesAndPrimitiveTypes)
{
    struct Case
    {
        std::int32_t cull;
        std::int32_t mode;
        std::uint32_t count;
        bool clockwise;
        int pixels;
    } cases[] = {
        {0, Triangles, 3, true, 10},  {0, Triangles, 3, false, 10}, {2, Triangles, 3, false, 10},
        {2, Triangles, 3, true, 0},   {1, Triangles, 3, true, 10},  {0, Points, 3, true, 0},
        {0, Lines, 3, true, 0},       {0, Triangles, 2, true, 0},
    };
    for (const Case& c : cases) {
        TexturedFixture f(true);
        if (c.clockwise)
            f.place({{0, 0}, {4, 0}, {0, 4}});
        else
            f.place({{0, 0}, {0, 4}, {4, 0}});
        f.stage.cullMode = c.cull;
        ModelTriangles::assemble(TexturedFixture::range(c.mode, c.count), f.stage, f.model);
        EXPECT_EQ(f.litCount(), c.pixels) << c.cull << " " << c.mode << " " << c.clockwise;
    }
    // Seven indices of triangles draw two; six of quads draw one quad.
    TexturedFixture f(true);
    f.place({{0, 0}, {2, 0}, {0, 2}, {4, 0}, {6, 0}, {4, 2}, {9, 9}});
    ModelTriangles::assemble(TexturedFixture::range(Triangles, 7), f.stage, f.model);
    EXPECT_EQ(f.litCount(), 6);
}

TEST(TexturedTrianglesTest, NearPlaneCutAndClampedTextureEdges)
{
    // A vertex in front of the near plane: the clip makes two vertices on it, at depth -1.
    CBRTexturedVertexStage stage;
    stage.scaleX = stage.scaleY = 4.0f;
    stage.offsetX = stage.offsetY = 4.0f;
    textured::Polygon polygon;
    const float clip[3][4] = {{-0.5f, -0.5f, 0, 1}, {0.5f, -0.5f, 0, 1}, {0, 0.5f, -3, 1}};
    for (int k = 0; k < 3; ++k) {
        STransformedVertex& v = polygon.p[k];
        v = STransformedVertex{};
        v.clipX = clip[k][0];
        v.clipY = clip[k][1];
        v.clipZ = clip[k][2];
        v.clipW = clip[k][3];
        v.inside = k < 2;
        v.screenX = 4 + 4 * v.clipX;
        v.screenY = 4 + 4 * v.clipY;
    }
    polygon.n = 3;
    ASSERT_TRUE(textured::clip(stage, polygon, ModelTrianglePolicy::clipPlanes));
    ASSERT_EQ(polygon.n, 4);
    int onNearPlane = 0;
    for (int k = 0; k < polygon.n; ++k)
        onNearPlane += polygon.p[k].depth == -1.0f;
    EXPECT_EQ(onNearPlane, 2);

    // Texture coordinates beyond the texture repeat its edge texels: on the left edge's centre
    // the right neighbour weighs 1/256 (255 → 254), on the right edge's the edge texel all.
    struct Case
    {
        float u;
        std::uint8_t left, right;
        std::uint32_t expected;
    } cases[] = {{-1.0f, 255, 0, 0xFFFDFDFDu}, {3.0f, 0, 255, 0xFFFEFEFEu}};
    for (const Case& c : cases) {
        TexturedFixture f(true);
        for (int row = 0; row < 4; ++row) {
            f.texels[std::size_t(row * 4)] = c.left;
            f.texels[std::size_t(row * 4 + 1)] = 0;
            f.texels[std::size_t(row * 4 + 2)] = 0;
            f.texels[std::size_t(row * 4 + 3)] = c.right;
        }
        f.place({{0, 0, 0.5f}, {4, 0, 0.5f}, {4, 4, 0.5f}, {0, 4, 0.5f}});
        for (std::uint32_t i = 0; i < 4; ++i)
            f.stage.vertices[i].u = c.u;
        ModelTriangles::assemble(TexturedFixture::range(Quads, 4), f.stage, f.model);
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_EQ(f.frame->pixelAt(row, column), c.expected) << c.u << " " << row << " " << column;
    }
}

// Label geometry in clip space through a render context with identity matrices.
struct LabelFixture
{
    LabelFixture() : frame(new CBRFrameBufferARGB(16, 16)), context(false)
    {
        context.beginFrame(frame.get(), tmmath::IdentityMatrix, tmmath::IdentityMatrix, 0);
        glyphs = TInterface<ISurface>(new CSysMemSurface(SF_A8, {4, 4}, 0u));
        glyphs->fill(255);
        font.reset(new CTextureFont(nullptr, glyphs.get()));
        SLabelMaterialStyle style;
        style.font = font.get();
        style.haloFont = font.get();
        style.size = 1;
        style.colors = new SColorStream({0xFF0000FFu, 0xFF00FF00u});
        material.setup(style);
    }
    CLabelRenderNode* addLabel(const std::vector<float>& positions)
    {
        auto* node = new CLabelRenderNode;
        auto p = labelVectors(positions);
        auto t = labelVectors(stripQuad(0, 0, 1, 1));
        node->setStreams(p.get(), t.get(), t.get());
        material.labels.pushBack(node);
        return node;
    }
    std::uint32_t pixel(int x, int y) { return frame->pixelAt(y + CBRFrameBuffer::Margin, x + CBRFrameBuffer::Margin); }
    int litCount()
    {
        int n = 0;
        for (int r = 0; r < frame->planeHeight; ++r)
            for (int c = 0; c < frame->planeWidth; ++c)
                n += frame->pixelAt(r, c) != 0;
        return n;
    }

    std::unique_ptr<CBRFrameBuffer> frame;
    CBRRenderContext context;
    TInterface<ISurface> glyphs;
    std::unique_ptr<CTextureFont> font;
    CMapLabelMaterialRenderNode material;
};

TEST(LabelSoftwareTest, HaloUnderTextAndClippedToTheView)
{
    LabelFixture f;
    f.addLabel(stripQuad(-0.5f, -0.5f, 0.5f, 0.5f));
    f.material.drawSoftware(f.context);
    // The text goes over the halo of the same label: 254 of its colour bytes and 2/256 of the
    // halo's (green 254 → 1).
    EXPECT_EQ(f.pixel(8, 8), 0xFF0001FEu);
    EXPECT_EQ(f.pixel(1, 1), 0u);
    const int visible = f.litCount();
    EXPECT_EQ(visible, 64);

    // A quad reaching beyond the view (the vertex on x = w counts as inside) draws the same
    // colour up to the view's edge and nothing in the margin.
    LabelFixture g;
    g.addLabel(stripQuad(0.5f, -0.5f, 2.0f, 0.5f));
    g.material.drawSoftware(g.context);
    EXPECT_EQ(g.pixel(15, 8), 0xFF0001FEu);
    EXPECT_EQ(g.frame->pixelAt(8 + CBRFrameBuffer::Margin, 16 + CBRFrameBuffer::Margin), 0u);
    EXPECT_EQ(g.litCount(), 4 * 8);

    // A hidden label draws nothing.
    LabelFixture h;
    h.addLabel(stripQuad(-0.5f, -0.5f, 0.5f, 0.5f));
    h.material.labels.head->hidden = 1;
    h.material.drawSoftware(h.context);
    EXPECT_EQ(h.litCount(), 0);

    // Geometry behind the eye (w < 0) is clipped away, never mirrored onto the screen.
    LabelFixture k;
    k.addLabel(stripQuad(-0.5f, -0.5f, 0.5f, 0.5f));
    tmmath::matrix4r flip = tmmath::IdentityMatrix;
    flip[15] = -1.0f;
    k.context.setModelMatrix(flip);
    k.material.drawSoftware(k.context);
    EXPECT_EQ(k.litCount(), 0);
}

TEST(LabelMaterialTest, GlPassesStateAndPrograms)
{
    LabelFixture f;
    f.addLabel(stripQuad(-0.5f, -0.5f, 0.5f, 0.5f));
    ArrayRecordingRender render;
    render.hash = 7;
    f.material.draw(&render);
    EXPECT_EQ(render.take(),
              "renderStateHash; setLineWidth 1; setBlendEnabled 1; setBlendFunc 8 3; setDepthMode 0; "
              "setPolygonOffsetEnabled 0; setCullMode 0; renderState; renderStateHash; setColorStream; "
              "createTexture 0; createTexture 0; bindTexture 0; bindTexture 1; useProgram 5; createVectorArray 0; "
              "createVectorArray 0; createVectorArray 0; drawTransformed 0; restoreShaderMatrix");
    // The same state again: no state calls.
    f.material.draw(&render);
    EXPECT_EQ(render.take().rfind("renderStateHash; setColorStream", 0), 0u);

    // Without a halo font: one texture, the one-texture program.
    f.material.haloFont = nullptr;
    f.material.draw(&render);
    EXPECT_NE(render.take().find("bindTexture 0; useProgram 4"), std::string::npos);

    // Without a font nothing is drawn.
    CMapLabelMaterialRenderNode bare;
    bare.draw(&render);
    EXPECT_EQ(render.take(), "");
}

TEST(LabelMaterialTest, SoftwareWithoutTexturesOrColoursDrawsNothing)
{
    {
        LabelFixture f;
        f.addLabel(stripQuad(-0.5f, -0.5f, 0.5f, 0.5f));
        f.material.setColorStream(nullptr);
        f.material.drawSoftware(f.context);
        EXPECT_EQ(f.litCount(), 0);
    }
    {
        // No halo colour: the text alone.
        LabelFixture f;
        f.addLabel(stripQuad(-0.5f, -0.5f, 0.5f, 0.5f));
        f.material.setColorStream(new SColorStream({0xFF0000FFu}));
        f.material.drawSoftware(f.context);
        EXPECT_EQ(f.litCount(), 64);
    }
    {
        // A font whose image is not one byte a texel has no software texture.
        TInterface<ISurface> wide(new CSysMemSurface(SF_ARGB8888, {4, 4}, 0u));
        CTextureFont font(nullptr, wide.get());
        SLabelMaterialStyle style;
        style.font = &font;
        CMapLabelMaterialRenderNode node;
        node.setup(style);
        EXPECT_FALSE(node.fontTexture);
    }
}

TEST(LabelMaterialTest, GlyphScaleAndClone)
{
    CMapLabelMaterialRenderNode node;
    node.fontScale = 2.0f;
    EXPECT_FLOAT_EQ(node.glyphScale(5000.0f), 2.0f * 0.00026458333f);
    node.referenceScale = 1000.0f;
    EXPECT_FLOAT_EQ(node.glyphScale(2000.0f), 1000.0f * (2.0f * 0.00026458333f) / 2000.0f);
    EXPECT_EQ(node.glyphScale(0.0f), 0.0f);

    StreamRef<SColorStream> colours(new SColorStream({1u, 2u}));
    node.setColorStream(colours.get());
    const int held = colours->referenceCount();
    node.setColorStream(colours.get());
    EXPECT_EQ(colours->referenceCount(), held);
    node.horizontalAlignment = 1;
    node.textLimit = 300;
    node.labels.pushBack(new CLabelRenderNode);
    std::unique_ptr<ISpecialRenderNode> copy(node.clone());
    auto& clone = static_cast<CMapLabelMaterialRenderNode&>(*copy);
    EXPECT_NE(clone.colors.get(), colours.get());
    EXPECT_EQ(std::vector<std::uint32_t>(clone.colors->data, clone.colors->data + 2), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(clone.fontScale, 2.0f);
    EXPECT_EQ(clone.referenceScale, 1000.0f);
    EXPECT_TRUE(clone.labels.empty());
    EXPECT_EQ(clone.horizontalAlignment, 3);
    EXPECT_EQ(clone.textLimit, 0);
}

} // namespace
