#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/CAlphaColorRenderNode.h"
#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/CBRSpriteDrawer.h"
#include "engine/scene/CBRTexture.h"
#include "engine/scene/CPolygonalLineMaterialRenderNode.h"
#include "engine/scene/CRasterMaterialRenderNode.h"
#include "engine/scene/CSolidColorRenderNode.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/SColorStream.h"
#include "tests/engine/support/RecordingRender.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace tme;
using namespace tme::tmrender;

namespace {

// A renderer that also names the texture and the scale of every icon binding.
class IconRecordingRender : public rendertest::RecordingRender
{
public:
    void bindRasterWithColor(ITexture2d* raster, unsigned argb, const float* scale) override
    {
        std::ostringstream call;
        call << "icon " << (names.count(raster) ? names[raster] : std::string("?")) << " " << std::hex << argb
             << std::dec << " " << *scale;
        calls += (calls.empty() ? "" : "; ") + call.str();
    }
    std::map<const ITexture2d*, std::string> names{{nullptr, "none"}};
};

// A vertex render node that only reports that it was drawn.
class ReportingVertexNode : public CVertexRenderNode
{
public:
    ReportingVertexNode(std::string name, std::string* log) : name_(std::move(name)), log_(log) {}
    ~ReportingVertexNode() override { *log_ += "~" + name_ + " "; }
    void render(IRender& renderer) override
    {
        static_cast<rendertest::RecordingRender&>(renderer).calls += "; " + name_;
    }
    void renderSoftware(CBRContext*) override { *log_ += name_ + " "; }
    void clear() override { *log_ += "clear " + name_ + " "; }

private:
    std::string name_;
    std::string* log_;
};

// A special node that reports its draws; in software it lets the material draw a node of its own.
class ReportingSpecialNode : public ISpecialRenderNode
{
public:
    ReportingSpecialNode(std::string name, std::string* log) : name_(std::move(name)), log_(log) {}
    ~ReportingSpecialNode() override { *log_ += "~" + name_ + " "; }
    void draw(IRender* renderer) override { static_cast<rendertest::RecordingRender*>(renderer)->calls += "; " + name_; }
    void drawSoftware(CBRRenderContext&) override { *log_ += name_ + " "; }
    void drawSoftwareWith(CBRRenderContext& context, ISpecialRenderNode* material) override
    {
        *log_ += name_ + "( ";
        material->drawSoftwareNodes(context, child.head);
        *log_ += ") ";
    }
    CVertexRenderNodeList child;

private:
    std::string name_;
    std::string* log_;
};

SColorStream* colours(std::vector<std::uint32_t> words)
{
    return new SColorStream(words);
}

// The calls after `marker` (exclusive) of a recorded sequence.
std::string callsAfter(const std::string& calls, const std::string& marker)
{
    const auto at = calls.find(marker);
    return at == std::string::npos ? calls : calls.substr(at + marker.size() + 2);
}

} // namespace

TEST(SolidColorRenderNode, SetsTheStateOnlyWhenTheRendererKeyDiffers)
{
    IconRecordingRender r;
    r.hash = 77;
    std::string log;
    auto* node = new CSolidColorRenderNode;
    node->refCount = 1;
    node->setColorStream(colours({0xFF112233}));
    node->pushBack(new ReportingVertexNode("v1", &log));
    auto* hidden = new ReportingVertexNode("v2", &log);
    node->pushBack(hidden);
    hidden->hidden = 1;
    node->appendSpecialNode(new ReportingSpecialNode("s1", &log));

    const std::string setUp = "renderStateHash; setLineWidth 1; setBlendEnabled 0; setDepthMode 0; "
                              "setPolygonOffsetEnabled 0; renderState; renderStateHash";
    const std::string perDraw = "setTextureStream; setColorStream; useProgram 0; v1; s1";
    node->draw(&r);
    EXPECT_EQ(r.take(), setUp + "; " + perDraw);
    node->draw(&r);
    EXPECT_EQ(r.take(), "renderStateHash; " + perDraw);
    node->setLineWidth(3);
    node->draw(&r);
    EXPECT_EQ(r.take(), "renderStateHash; setLineWidth 3; setBlendEnabled 0; setDepthMode 0; "
                        "setPolygonOffsetEnabled 0; renderState; renderStateHash; " +
                            perDraw);
    delete node;
    EXPECT_EQ(log, "~s1 clear v1 ~v1 clear v2 ~v2 ") << "the special list, then the vertex list";
}

TEST(PolygonalLineMaterialRenderNode, BlendingNeedFollowsTheColoursAndResetsTheKey)
{
    struct Case
    {
        std::vector<std::uint32_t> words;
        bool withStream;
        bool needsBlending;
    };
    const Case cases[] = {
        {{0xFF000000, 0x80FFFFFF}, true, true},
        {{0x7F000000}, true, true},
        {{0xFF000000, 0xFFFFFFFF}, true, false},
        {{}, true, false},
        {{}, false, false},
    };
    for (const Case& c : cases) {
        CPolygonalLineMaterialRenderNode node;
        node.refCount = 1;
        if (c.withStream)
            node.setColorStream(colours(c.words));
        node.stateKey = 5;
        CBRFrameBufferARGB frame(4, 4);
        CBRRenderContext context(false);
        context.beginFrame(&frame, tmmath::IdentityMatrix, tmmath::IdentityMatrix, 1);
        node.drawSoftware(context);
        EXPECT_EQ(node.needsBlending, c.needsBlending);
        EXPECT_EQ(context.blend, c.needsBlending ? 1 : 0);
        EXPECT_EQ(context.lineWidth, 1);
        EXPECT_EQ(node.stateKey, c.needsBlending ? 5u : 0u) << "a change of the need resets the key";
    }
}

TEST(PolygonalLineMaterialRenderNode, GpuStateBlendsAlwaysWithProgramSeven)
{
    IconRecordingRender r;
    r.hash = 3;
    CPolygonalLineMaterialRenderNode node;
    node.refCount = 1;
    node.setColorStream(colours({0xFF000000}));
    node.draw(&r);
    EXPECT_EQ(r.take(), "renderStateHash; setBlendFunc 8 3; setBlendEnabled 1; setDepthMode 0; "
                        "setPolygonOffsetEnabled 0; renderState; renderStateHash; setTextureStream; setColorStream; "
                        "useProgram 7");
    EXPECT_FALSE(node.needsBlending);
    EXPECT_EQ(node.getLineWidth(), 1);
    node.setLineWidth(5);
    EXPECT_EQ(node.getLineWidth(), 1);
}

TEST(PolygonalLineMaterialRenderNode, CloneCopiesTheColoursWhileTheCustomOrderCloneSharesThem)
{
    CPolygonalLineMaterialRenderNode node;
    node.refCount = 1;
    node.setColorStream(colours({0xFF000001, 0xFF000002}));
    node.stateKey = 9;
    std::unique_ptr<CPolygonalLineMaterialRenderNode> copy(node.clone());
    std::unique_ptr<CPolygonalLineMaterialRenderNode> shared(node.cloneForCustomOrder());
    node.colors->data[0] = 0x80000000;
    EXPECT_NE(copy->colors, node.colors);
    EXPECT_EQ(copy->colors->data[0], 0xFF000001u);
    EXPECT_EQ(shared->colors, node.colors);
    EXPECT_EQ(shared->colors->data[0], 0x80000000u);
    EXPECT_EQ(copy->stateKey, 9u);
    EXPECT_EQ(shared->stateKey, 9u);
}

TEST(AlphaColorRenderNode, DepthSettingsSelectTheState)
{
    struct Case
    {
        std::uint32_t colour;
        std::uint8_t depthTest;
        std::uint8_t depthWriting;
        const char* state;
    };
    const Case cases[] = {
        {0x80FFFFFF, 0, 0, "setBlendEnabled 1; setDepthMode 0; setPolygonOffsetEnabled 0"},
        {0xFFFFFFFF, 0, 0, "setBlendEnabled 0; setDepthMode 0; setPolygonOffsetEnabled 0"},
        {0x80FFFFFF, 1, 0, "setBlendEnabled 1; setDepthMode 1; setPolygonOffsetEnabled 1"},
        {0x80FFFFFF, 1, 1, "setBlendEnabled 0; setDepthMode 2; setPolygonOffsetEnabled 1"},
        {0x80FFFFFF, 0, 1, "setBlendEnabled 0; setDepthMode 2; setPolygonOffsetEnabled 1"},
    };
    for (const Case& c : cases) {
        IconRecordingRender r;
        r.hash = 11;
        CAlphaColorRenderNode node;
        node.refCount = 1;
        node.setColorStream(colours({c.colour}));
        node.setLineWidth(2);
        node.setDepthTested(c.depthTest);
        node.setOpaqueDepthWrite(c.depthWriting);
        node.draw(&r);
        EXPECT_EQ(r.take(), std::string("renderStateHash; setLineWidth 2; setBlendFunc 8 3; ") + c.state +
                                "; renderState; renderStateHash; setTextureStream; setColorStream; useProgram 0");
        node.setDepthTested(c.depthTest);
        EXPECT_EQ(node.stateKey, 11u) << "an unchanged request keeps the key";
        node.setDepthTested(c.depthTest ^ 1);
        EXPECT_EQ(node.stateKey, 0u);
    }
}

TEST(AlphaColorRenderNode, LineWidthsBelowOnePixelDrawOnePixelWide)
{
    for (std::int32_t width : {0, -3, -2147483647 - 1}) {
        IconRecordingRender r;
        r.hash = 11;
        CAlphaColorRenderNode node;
        node.refCount = 1;
        node.setColorStream(colours({0xFFFFFFFF}));
        node.setLineWidth(5);
        node.setLineWidth(width);
        EXPECT_EQ(node.getLineWidth(), 1) << width;
        node.draw(&r);
        EXPECT_NE(r.take().find("setLineWidth 1;"), std::string::npos) << width;
        node.setLineWidth(1);
        EXPECT_EQ(node.stateKey, 11u) << "an unchanged width keeps the key";
    }
}

TEST(AlphaColorRenderNode, SoftwareStateCarriesWidthBlendingDepthAndColours)
{
    CAlphaColorRenderNode node;
    node.refCount = 1;
    SColorStream* table = colours({0xFFFFFFFF});
    node.setColorStream(table);
    node.setLineWidth(4);
    node.setDepthTested(1);
    CBRFrameBufferARGB frame(4, 4);
    CBRRenderContext context(false);
    context.beginFrame(&frame, tmmath::IdentityMatrix, tmmath::IdentityMatrix, 1);
    node.drawSoftware(context);
    EXPECT_EQ(context.lineWidth, 4);
    EXPECT_EQ(context.blend, 0);
    EXPECT_EQ(context.depthTest, 1);
    EXPECT_EQ(context.pixelShader->colorStream, table);
}

TEST(RasterMaterialRenderNode, IconsSwitchTextureWhenTheirIndexOrTheirScaleChanges)
{
    IconRecordingRender r;
    r.hash = 4;
    std::string log;
    CRasterMaterialRenderNode node(2);
    node.refCount = 1;
    node.scaleFactor = 2.0f;
    std::vector<TInterface<ITexture2d>> owned;
    std::vector<ITexture2d*> entries;
    for (int i = 0; i < 4; ++i) {
        owned.emplace_back(new CBRTexture(nullptr));
        entries.push_back(owned.back().get());
        r.names[owned.back().get()] = "t" + std::to_string(i);
    }
    auto* stream = new STextureStream;
    stream->assign(entries.data(), 4);
    node.setTextureStream(stream);
    struct Icon
    {
        std::int32_t textureIndex;
        float scale;
        std::uint8_t hidden;
    };
    const Icon icons[] = {{0, 1.0f, 0}, {5, 1.0f, 1}, {0, 0.5f, 0}, {1, 1.0f, 0}, {1, 1.0f, 0}, {2, 1.0f, 0}, {-3, 1.0f, 0}};
    int n = 0;
    for (const Icon& icon : icons) {
        auto* vertex = new ReportingVertexNode("v" + std::to_string(n++), &log);
        vertex->textureIndex = icon.textureIndex;
        vertex->scale = icon.scale;
        node.pushBack(vertex);
        vertex->hidden = icon.hidden;
    }
    node.draw(&r);
    EXPECT_EQ(callsAfter(r.take(), "useProgram 1"),
              "icon t2 ffffffff 2; v0; icon t2 ffffffff 1; v2; icon t3 ffffffff 2; v3; v4; icon none ffffffff 2; v5; "
              "icon none ffffffff 2; v6")
        << "the hidden icon is no switch; indices past the stream give no texture";

    node.setColorStream(colours({0x80402010, 0xFFFFFFFF}));
    node.setTextureStream(nullptr);
    node.draw(&r);
    EXPECT_EQ(callsAfter(r.take(), "useProgram 1").substr(0, 25), "icon none 80402010 2; v0;");
}

TEST(RasterMaterialRenderNode, GpuStateAndCloneSharingTheTextures)
{
    IconRecordingRender r;
    r.hash = 6;
    CRasterMaterialRenderNode node(1);
    node.refCount = 1;
    node.draw(&r);
    EXPECT_EQ(r.take(), "renderStateHash; setBlendFunc 8 3; setBlendEnabled 1; setDepthMode 0; "
                        "setPolygonOffsetEnabled 0; setCullMode 0; renderState; renderStateHash; setTextureStream; "
                        "setColorStream; useProgram 1");
    ASSERT_NE(node.colors, nullptr) << "a colour stream of its own from the start";
    EXPECT_EQ(node.colors->count, 0u);

    auto* stream = new STextureStream;
    node.setTextureStream(stream);
    node.setColorStream(colours({0xFF010203}));
    node.scaleFactor = 3.0f;
    node.setLineWidth(7);
    std::unique_ptr<CRasterMaterialRenderNode> copy(node.clone());
    EXPECT_EQ(copy->textureIndexBase, 1);
    EXPECT_EQ(copy->textures, stream);
    EXPECT_EQ(stream->referenceCount(), 2);
    EXPECT_NE(copy->colors, node.colors);
    EXPECT_EQ(copy->colors->data[0], 0xFF010203u);
    EXPECT_EQ(copy->scaleFactor, 3.0f);
    EXPECT_EQ(copy->getLineWidth(), 1);
}

TEST(MaterialRenderNode, ClearReleasesBothListsAndClonesStartEmpty)
{
    std::string log;
    CSolidColorRenderNode node;
    node.refCount = 1;
    auto* kept = new ReportingVertexNode("kept", &log);
    kept->refCount = 1; // held elsewhere too
    node.pushBack(kept);
    node.pushBack(new ReportingVertexNode("v", &log));
    auto* special = new ReportingSpecialNode("s", &log);
    special->hidden = 1;
    node.appendSpecialNode(special);
    EXPECT_EQ(special->hidden, 0) << "appending shows the node";
    std::unique_ptr<CSolidColorRenderNode> copy(node.clone());
    EXPECT_EQ(copy->head, nullptr);
    EXPECT_EQ(copy->specialNodes.head, nullptr);
    node.clear();
    EXPECT_EQ(log, "clear kept clear v ~v ~s ");
    EXPECT_EQ(node.head, nullptr);
    EXPECT_EQ(node.specialNodes.head, nullptr);
    EXPECT_EQ(kept->refCount, 1);
    EXPECT_EQ(kept->next, nullptr);
    delete kept;
}

TEST(MaterialRenderNode, SoftwareDrawsSkipHiddenNodesAndLetSpecialNodesBorrowTheState)
{
    std::string log;
    CSolidColorRenderNode node;
    node.refCount = 1;
    node.setLineWidth(3);
    node.pushBack(new ReportingVertexNode("a", &log));
    auto* hidden = new ReportingVertexNode("b", &log);
    node.pushBack(hidden);
    hidden->hidden = 1;
    auto* special = new ReportingSpecialNode("m", &log);
    special->child.pushBack(new ReportingVertexNode("c", &log));
    auto* hiddenChild = new ReportingVertexNode("d", &log);
    special->child.pushBack(hiddenChild);
    hiddenChild->hidden = 1;
    node.appendSpecialNode(special);
    CBRFrameBufferARGB frame(4, 4);
    CBRRenderContext context(false);
    context.beginFrame(&frame, tmmath::IdentityMatrix, tmmath::IdentityMatrix, 1);
    context.blend = 0;
    node.drawSoftware(context);
    EXPECT_EQ(log, "a m( c ) ");
    EXPECT_EQ(context.lineWidth, 3);
    EXPECT_EQ(context.blend, 1);
    node.clear();
}

namespace {

// A frame buffer of 40 x 40 dots (46 x 46 with its margin) and a context with identity matrices.
struct SpriteFrame
{
    SpriteFrame() { context.beginFrame(&frame, tmmath::IdentityMatrix, tmmath::IdentityMatrix, 1); }
    // The bounding box of the pixels that are not 0, or (0, 0, 0, 0) when there are none.
    tmmath::rect2i drawn() const
    {
        tmmath::rect2i box{1 << 30, 1 << 30, -1, -1};
        for (int y = 0; y < frame.planeHeight; ++y)
            for (int x = 0; x < frame.planeWidth; ++x)
                if (frame.colourPlane[y * frame.planeWidth + x] != 0)
                    box = {std::min(box.minX, x), std::min(box.minY, y), std::max(box.maxX, x + 1),
                           std::max(box.maxY, y + 1)};
        return box.maxX < 0 ? tmmath::rect2i{0, 0, 0, 0} : box;
    }
    CBRFrameBufferARGB frame{40, 40};
    CBRRenderContext context{false};
};

TInterface<ISurface> whiteIcon(int size)
{
    TInterface<ISurface> image(new CSysMemSurface(SF_ARGB8888, tmmath::vector2i{size, size}, 0));
    image->fill(0xFF);
    return image;
}

// A GPU texture as far as the software road can tell.
class HardwareTexture : public ITexture2d
{
public:
    std::int32_t rendererType() const override { return 1; }
    std::int32_t flags() const override { return 0; }
    std::int32_t levelCount() const override { return 1; }
    const std::int32_t* textureSize() const override { return size_; }
    const std::int32_t* size() const override { return size_; }

private:
    std::int32_t size_[2] = {16, 16};
};

} // namespace

TEST(SpriteDrawer, PlacesTheHotspotRoundedHalfAwayFromZero)
{
    struct Case
    {
        float scale;
        tmmath::rect2i expected;
    };
    const Case cases[] = {{1.0f, {7, 13, 23, 29}}, {1.5f, {7, 13, 31, 37}}};
    for (const Case& c : cases) {
        SpriteFrame target;
        TInterface<ISurface> image = whiteIcon(16);
        CBRSpriteDrawer sprites(target.context, nullptr);
        sprites.image = image.get();
        sprites.hotspotX = 4;
        sprites.hotspotY = 8;
        sprites.spriteScale = c.scale;
        const float at[2] = {10.5f, 20.5f};
        sprites.drawAt(at);
        EXPECT_EQ(target.drawn(), c.expected) << c.scale;
    }
}

TEST(SpriteDrawer, HotspotFollowsTheAnchorAndTheScale)
{
    SpriteFrame target;
    TInterface<ISurface> image = whiteIcon(8);
    CBRSpriteDrawer sprites(target.context, nullptr);
    sprites.setImage(image.get(), tmmath::vector2r{0.5f, 0.25f}, 2.0f);
    EXPECT_EQ(sprites.hotspotX, 8.0f);
    EXPECT_EQ(sprites.hotspotY, 4.0f);
    EXPECT_EQ(sprites.spriteScale, 2.0f);
    const float huge[2] = {3.0e38f, -3.0e38f};
    sprites.drawAt(huge); // far outside: clipped, nothing written
    EXPECT_EQ(target.drawn(), (tmmath::rect2i{0, 0, 0, 0}));
}

TEST(RasterMaterialRenderNode, SoftwareIconsBlendTheirImageAndSkipTexturesWithoutOne)
{
    // Clip (-0.625, -0.125) lands on dot (10.5, 20.5) of the plane.
    float point[2] = {-0.625f, -0.125f};
    TInterface<ISurface> image = whiteIcon(16);
    TInterface<ITexture2d> icon(new CBRRaster(image.get(), tmmath::vector2r{0.25f, 0.5f}));
    TInterface<ITexture2d> gpu(new HardwareTexture);
    TInterface<ITexture2d> empty(new CBRTexture(nullptr));
    struct Case
    {
        ITexture2d* texture; // the one slot of the stream
        bool withStream;
        std::int32_t textureIndex;
        tmmath::rect2i expected;
    };
    const Case cases[] = {
        {icon.get(), true, 0, {7, 13, 23, 29}},
        {icon.get(), true, 1, {0, 0, 0, 0}},
        {icon.get(), false, 0, {0, 0, 0, 0}},
        {nullptr, true, 0, {0, 0, 0, 0}},
        {gpu.get(), true, 0, {0, 0, 0, 0}},
        {empty.get(), true, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SpriteFrame target;
        CRasterMaterialRenderNode node(0);
        node.refCount = 1;
        if (c.withStream) {
            auto* stream = new STextureStream;
            stream->assign(&c.texture, 1);
            node.setTextureStream(stream);
        }
        auto* vertices = new CVertexRenderNode(reinterpret_cast<std::uint8_t*>(point), 1, 0, true);
        vertices->pushBack(new CPrimitiveRenderNode(Points, 0, 1));
        vertices->textureIndex = c.textureIndex;
        node.pushBack(vertices);
        node.drawSoftware(target.context);
        EXPECT_EQ(target.drawn(), c.expected) << &c - cases;
        target.frame.clearColour(0);
        node.drawSoftwareNodes(target.context, node.head);
        EXPECT_EQ(target.drawn(), c.expected) << &c - cases;
    }
}
