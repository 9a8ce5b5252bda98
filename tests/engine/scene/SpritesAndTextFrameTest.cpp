#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/CRasterSceneNode.h"
#include "engine/scene/CRenderTree.h"
#include "engine/scene/RenderNodeLists.h"
#include "tests/engine/scene/TextRenderNodeFixture.h"
#include "tests/engine/scene/support/ScreenFakes.h"
#include "tests/engine/support/SceneDoubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace screen_fakes;

namespace {

const std::uint32_t icon_colour = 0xFFFF0000;

// Stands in for a label material: in the render pass it appends its text provider to the
// render list with the one text it shows.
class CaptionLayer : public ISceneNode
{
public:
    CaptionLayer(CFontRenderNode* provider, const LabelTextRequest& request)
        : provider_(provider), text_(provider->createTextRenderNode(request))
    {
        ++provider_->refCount;
        ++text_->refCount;
    }
    ~CaptionLayer() override
    {
        release_render_node(text_);
        release_render_node(provider_);
    }
    void constructRenderTree(SRenderTreeContext& context) override
    {
        provider_->clear();
        context.renderList->pushBack(provider_);
        provider_->pushBack(text_);
    }

private:
    CFontRenderNode* provider_;
    CTextRenderNode* text_;
};

// A 40 × 40 map view in which map units are screen dots: two icons (8 × 8, anchored at the middle
// of their lower edge) under an icon material, one of them off the screen, and a caption "B".
struct SpritesAndText
{
    SpritesAndText()
    {
        auto icons = flat_icon_material(8, 8, {0.5f, 1.0f}, 1.0f, icon_colour);
        onScreen->setRaster({10, 30}, 0);
        onScreen->setIdentifier(1, 10, IIdentifyProcessor::identified_geometry);
        offScreen->setRaster({-20, 30}, 0);
        offScreen->setIdentifier(2, 20, IIdentifyProcessor::identified_geometry);
        icons->addChild(onScreen.get());
        icons->addChild(offScreen.get());
        root->addChild(icons.get());
        provider = fonts.provider();
        root->addChild(new CaptionLayer(provider.release(), texttest::request(L"B", {25, 5, 0})));
        tree.resize({40, 40});
    }
    ~SpritesAndText() { tree.clear(); }

    // One render pass into `into`, which then draws the frame: map dots become clip space.
    void frame(CRenderTree& into)
    {
        SRenderTreeContext context;
        context.sceneContext = &viewport;
        context.renderTree = &into;
        context.renderList = &into;
        into.clear();
        root->constructRenderTree(context);
        tmmath::matrix4r dotsToClip = tmmath::IdentityMatrix;
        dotsToClip[0] = dotsToClip[5] = 1.0f / 20.0f;
        dotsToClip[12] = dotsToClip[13] = -1.0f;
        const std::uint32_t clear = 0;
        into.render(nullptr, dotsToClip, 1, tmmath::IdentityMatrix, &clear, false);
    }
    // The same into the software tree; its plane has a margin of 3 dots.
    void frame() { frame(tree); }
    // The bounding box (plane coordinates, max exclusive) of the pixels that pass `test`.
    tmmath::rect2i box(const std::function<bool(std::uint32_t)>& test) const
    {
        const CBRFrameBuffer& plane = *tree.frameBuffer();
        tmmath::rect2i found{1 << 30, 1 << 30, -1, -1};
        for (int y = 0; y < plane.planeHeight; ++y)
            for (int x = 0; x < plane.planeWidth; ++x)
                if (test(plane.colourPlane[y * plane.planeWidth + x]))
                    found = {std::min(found.minX, x), std::min(found.minY, y), std::max(found.maxX, x + 1),
                             std::max(found.maxY, y + 1)};
        return found.maxX < 0 ? tmmath::rect2i{0, 0, 0, 0} : found;
    }

    FlatViewPort viewport{40, 40};
    texttest::Fixture fonts;
    std::unique_ptr<CTextureFontRenderNode> provider;
    boost::intrusive_ptr<ISceneNode> root{new ISceneNode};
    boost::intrusive_ptr<CRasterSceneNode> onScreen{new CRasterSceneNode};
    boost::intrusive_ptr<CRasterSceneNode> offScreen{new CRasterSceneNode};
    scenetest::RecordingPresenter presenter;
    CRenderTree tree{&presenter, false};
};

} // namespace

TEST(SpritesAndTextFrame, IconsAndCaptionsShareOneSoftwareFrame)
{
    SpritesAndText scene;
    scene.frame();
    ASSERT_EQ(scene.presenter.shown.size(), 1u);
    // The icon at (10, 30) covers dots 6 … 14 × 22 … 30, that is plane 9 … 17 × 25 … 33.
    EXPECT_EQ(scene.box([](std::uint32_t p) { return p == icon_colour; }), (tmmath::rect2i{9, 25, 17, 33}));
    // The caption's anchor (25, 5) is plane (28, 8); the glyph of "B" lies 2 dots into its image,
    // below and right of the anchor.
    const tmmath::rect2i text =
        scene.box([](std::uint32_t p) { return (p >> 24) >= 0xFE && p != icon_colour; });
    EXPECT_EQ(text.minX, 30);
    EXPECT_EQ(text.minY, 10);
    EXPECT_LE(text.maxY, 25) << "the caption stays clear of the icon";

    // The next frame starts again from the scene: same pixels, no render node listed twice.
    scene.frame();
    EXPECT_EQ(scene.box([](std::uint32_t p) { return p == icon_colour; }), (tmmath::rect2i{9, 25, 17, 33}));
}

TEST(SpritesAndTextFrame, ATapFindsTheIconDrawnThere)
{
    SpritesAndText scene;
    scene.frame();
    const struct
    {
        tmmath::vector2i tap;
        std::uint32_t objectId; // 0: nothing
    } cases[] = {{{10, 26}, 1}, {{27, 7}, 0} /* the caption */, {{20, 26}, 0} /* beside the icon */};
    for (const auto& c : cases) {
        ScreenProcessor tapper(&scene.viewport);
        tapper.tap = c.tap;
        tapper.answer = true;
        EXPECT_EQ(scene.root->hitTest(tapper), c.objectId != 0) << c.tap.x;
        ASSERT_EQ(tapper.reports.size(), c.objectId != 0 ? 1u : 0u) << c.tap.x;
        if (c.objectId != 0)
            EXPECT_EQ(tapper.reports[0].objectId, c.objectId);
    }
}

TEST(SpritesAndTextFrame, OnTheGpuTheIconsAreDrawnBeforeTheCaption)
{
    SpritesAndText scene;
    texttest::TextRender render;
    CRenderTree gpu(&render);
    scene.frame(gpu);
    const std::string calls = render.take();
    // One icon drawn (the other is off the screen), then the caption's one draw call.
    const std::size_t icon = calls.find("bindRasterWithColor 4294967295; createVertexArray 2; setCullMode 0; "
                                        "renderState; drawRasterAtPoint;");
    ASSERT_NE(icon, std::string::npos) << calls;
    EXPECT_EQ(calls.find("drawRasterAtPoint", calls.find("drawRasterAtPoint") + 1), std::string::npos) << calls;
    const std::size_t caption = calls.find("bindTexture 0; pushMatrixStack 2 1; drawPrimitive;");
    EXPECT_NE(caption, std::string::npos) << calls;
    EXPECT_LT(icon, caption) << calls;
    gpu.clear();
}
