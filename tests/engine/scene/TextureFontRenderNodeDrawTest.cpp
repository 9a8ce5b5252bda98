#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/CBRRenderContext.h"
#include "tests/engine/scene/TextRenderNodeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace tme::tmrender;
using tme::TInterface;
using namespace texttest;

namespace {

// A label object's count on a text render node: released when the holder goes.
struct Held
{
    explicit Held(CTextRenderNode* node) : node(node) { ++node->refCount; }
    ~Held()
    {
        if (--node->refCount <= 0)
            delete node;
    }
    CTextRenderNode* node;
};

std::vector<float> quad(float x, float y, float w, float h)
{
    return {x, y, x + w, y, x + w, y - h, x, y, x + w, y - h, x, y - h};
}

std::vector<float> slice(const std::vector<float>& v, std::size_t quadIndex)
{
    return std::vector<float>(v.begin() + 12 * quadIndex, v.begin() + 12 * (quadIndex + 1));
}

// Whether the atlas holds `node`'s pixels where its texture rectangle says.
bool atlasHolds(CBRTexture& atlas, CTextureTextRenderNode& node)
{
    ISurface* canvas = atlas.getLevel(0);
    const int cw = canvas->getSize().x, ch = canvas->getSize().y;
    const int x0 = int(node.texRect[0] * float(cw)), y0 = int(node.texRect[1] * float(ch));
    const auto* atlasPixels = static_cast<const std::uint32_t*>(canvas->lock());
    const auto* textPixels = static_cast<const std::uint32_t*>(node.surface->lock());
    bool same = true;
    for (int y = 0; y < node.height; ++y)
        for (int x = 0; x < node.width; ++x)
            same = same && atlasPixels[(y0 + y) * cw + x0 + x] == textPixels[y * node.width + x];
    canvas->unlock();
    node.surface->unlock();
    return same && int(node.texRect[2] * float(cw)) == x0 + node.width &&
           int(node.texRect[3] * float(ch)) == y0 + node.height;
}

TEST(TextureFontRenderNodeDrawTest, OneDrawCallForAllListedTexts)
{
    Fixture f;
    const auto p = f.provider(3, 3);
    CTextRenderNode* a = p->createTextRenderNode(request(L"A", {0, 0, 0}));
    CTextRenderNode* b = p->createTextRenderNode(request(L"B", {0.5f, -0.5f, 0}, 1, 2));
    p->pushBack(a);
    p->pushBack(b);
    TextRender render;
    render.hash = 7;
    p->draw(&render);
    EXPECT_EQ(render.take(),
              "renderStateHash; setBlendFunc 8 3; setBlendEnabled 1; setDepthMode 0; setPolygonOffsetEnabled 0; "
              "setCullMode 0; renderState; renderStateHash; setTextureStream; setColorStream; setColor 4294967295; "
              "createTexture 1; combinedMatrix; viewportTransform; createVertexArray 0; createVectorArray 0; "
              "useProgramWithArrays 1; bindTexture 0; pushMatrixStack 2 1; drawPrimitive; popMatrixStack");
    EXPECT_EQ(render.drawn.count, 12u);
    EXPECT_EQ(render.drawn.mode, Triangles);
    EXPECT_EQ(render.drawn.indexKind, NoIndices);

    // "A" is 10 × 14 dots with its halo, "B" 9 × 14; both fit one shelf of a 32 × 16 canvas.
    ASSERT_TRUE(render.atlas);
    EXPECT_EQ(render.atlas->getLevel(0)->getSize(), (tmmath::vector2i{32, 16}));
    EXPECT_TRUE(atlasHolds(*render.atlas, *textNode(a)));
    EXPECT_TRUE(atlasHolds(*render.atlas, *textNode(b)));

    // A at the screen centre (50, 40), top-left aligned; B at (0.5, −0.5) → (75, 20), centred
    // across (5 of 9 dots) and bottom-aligned (14 dots).
    EXPECT_EQ(slice(render.positions, 0), quad(50, 40, 10, 14));
    EXPECT_EQ(slice(render.positions, 1), quad(70, 34, 9, 14));
    const float* r = textNode(b)->texRect;
    EXPECT_EQ(slice(render.texCoords, 1),
              (std::vector<float>{r[0], r[1], r[2], r[1], r[2], r[3], r[0], r[1], r[2], r[3], r[0], r[3]}));

    // The next frame keeps state, atlas and arrays and only refills the arrays.
    textNode(a)->setScreenOffset({3.4f, -1.5f});
    p->draw(&render);
    EXPECT_EQ(render.take(), "renderStateHash; setTextureStream; setColorStream; setColor 4294967295; "
                             "combinedMatrix; viewportTransform; setData 96 0; setData 96 0; "
                             "useProgramWithArrays 1; bindTexture 0; pushMatrixStack 2 1; drawPrimitive; "
                             "popMatrixStack");
    EXPECT_EQ(slice(render.positions, 0), quad(53, 42, 10, 14)) << "3 dots right, 2 up";
}

TEST(TextureFontRenderNodeDrawTest, OnlyRegisteredVisibleTextsGetQuads)
{
    Fixture f;
    const auto p = f.provider();
    const auto other = f.provider();
    TextRender render;
    p->draw(&render);
    EXPECT_EQ(render.take(), "") << "nothing registered: the renderer is not touched";

    Held hidden(p->createTextRenderNode(request(L"A")));
    Held shown(p->createTextRenderNode(request(L"B")));
    Held released(p->createTextRenderNode(request(L"C")));
    Held foreign(other->createTextRenderNode(request(L"V")));
    p->draw(&render);
    EXPECT_EQ(render.drawn.count, 0u) << "registered texts but an empty list";
    EXPECT_NE(render.take().find("createTexture 1"), std::string::npos);

    p->releaseTextRenderNode(released.node);
    for (CTextRenderNode* node : {hidden.node, shown.node, released.node, foreign.node})
        p->pushBack(node);
    hidden.node->hidden = 1;
    p->draw(&render);
    EXPECT_EQ(render.drawn.count, 6u) << "the hidden, released and foreign texts are left out";
    p->clear();
}

TEST(TextureFontRenderNodeDrawTest, RebuildingTheAtlasKeepsEarlierTexts)
{
    Fixture f;
    const auto p = f.provider();
    TextRender render;
    Held first(p->createTextRenderNode(request(L"AV")));
    p->draw(&render);
    ASSERT_TRUE(render.atlas);
    Held second(p->createTextRenderNode(request(L"W")));
    p->draw(&render);
    EXPECT_EQ(render.atlas->getLevel(0)->getSize(), (tmmath::vector2i{64, 16})) << "44 + 15 dots on one shelf";
    ASSERT_TRUE(textNode(first.node)->surface) << "a registered text keeps its image";
    EXPECT_TRUE(atlasHolds(*render.atlas, *textNode(first.node)));
    EXPECT_TRUE(atlasHolds(*render.atlas, *textNode(second.node)));
}

TEST(TextureFontRenderNodeDrawTest, RegistrationsEndWithTheNodeOrTheProvider)
{
    Fixture f;
    auto p = f.provider();
    std::unique_ptr<CTextureFontRenderNode> copy;
    const CTextRenderNode* gone = nullptr;
    {
        Held node(p->createTextRenderNode(request(L"A")));
        gone = node.node;
        copy.reset(p->clone());
        EXPECT_TRUE(copy->isRegistered(gone));
    }
    EXPECT_FALSE(p->isRegistered(gone)) << "a destroyed text leaves its provider";
    EXPECT_FALSE(copy->isRegistered(gone)) << "and the clone that shares it";
    TextRender render;
    Held kept(p->createTextRenderNode(request(L"B")));
    p->draw(&render);
    EXPECT_EQ(render.atlas->getLevel(0)->getSize(), (tmmath::vector2i{16, 16})) << "only B is packed";
    // `kept` outlives both providers; its destruction must not reach back into them.
    p.reset();
    copy.reset();
    EXPECT_TRUE(textNode(kept.node)->surface);
}

TEST(TextureFontRenderNodeDrawTest, FarAnchorsSaturateInsteadOfWrapping)
{
    Fixture f;
    const auto p = f.provider();
    Held far(p->createTextRenderNode(request(L"A", {1e30f, -1e30f, 0})));
    p->pushBack(far.node);
    TextRender render;
    p->draw(&render);
    const float top = float(std::numeric_limits<std::int32_t>::max());
    const float bottom = float(std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(render.positions[0], top);
    EXPECT_EQ(render.positions[1], bottom);
    p->clear();
}

struct SoftwareFrame
{
    CBRFrameBufferARGB frame{20, 20};
    CBRRenderContext context{false};
    SoftwareFrame()
    {
        frame.clearColour(0);
        context.beginFrame(&frame, tmmath::IdentityMatrix, tmmath::IdentityMatrix, 1);
    }
    // The first column and row (plane coordinates) that hold a glyph pixel, or -1.
    tmmath::vector2i firstGlyphPixel()
    {
        for (int y = 0; y < frame.planeHeight; ++y)
            for (int x = 0; x < frame.planeWidth; ++x)
                if ((frame.pixelAt(y, x) >> 24) >= 0xFE)
                    return {x, y};
        return {-1, -1};
    }
};

TEST(TextureFontRenderNodeDrawTest, SoftwareDrawingBlendsTheTextAtItsAnchor)
{
    Fixture f;
    struct Case
    {
        const char* name;
        int hAlign;
        SLabelOffset offset;
        bool hidden;
        tmmath::vector2i glyph;
    } cases[] = {
        // The anchor projects to the plane's centre (13, 13); B's glyph lies 2 dots into its
        // 9 × 14 image.
        {"top left", 0, {}, false, {15, 15}},
        {"centred across: 5 dots left", 1, {}, false, {10, 15}},
        {"1 mm right and down at 10 dots per millimetre", 0, {0, 10, 10}, false, {25, 25}},
        {"hidden", 0, {}, true, {-1, -1}},
    };
    for (const Case& c : cases) {
        const auto p = f.provider(0, c.hAlign, c.offset);
        Held node(p->createTextRenderNode(request(L"B")));
        p->pushBack(node.node);
        node.node->hidden = c.hidden ? 1 : 0;
        TextRender render;
        p->draw(&render); // the GPU atlas does not take the image away
        SoftwareFrame frame;
        p->drawSoftware(frame.context);
        EXPECT_EQ(frame.firstGlyphPixel(), c.glyph) << c.name;
        p->clear();
    }
}

} // namespace
