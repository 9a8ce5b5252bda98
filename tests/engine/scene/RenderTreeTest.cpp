#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/CBRTexture.h"
#include "engine/scene/CRenderTree.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/SColorStream.h"
#include "tests/engine/support/RecordingRender.h"
#include "tests/engine/support/SceneDoubles.h"

#include <boost/intrusive_ptr.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace scenetest;

namespace {

std::vector<std::string> g_log;

// A material-like node: in the render pass it appends one special render node with a vertex
// render node drawing a triangle over the whole view (clip space), in the colour of its stream.
class TriangleMaterial : public ISceneNode
{
public:
    TriangleMaterial(std::string name, std::uint32_t colour) : name_(std::move(name)), colour_(colour) {}
    std::uint32_t typeCode() const override { return 0x10000805; }
    void constructRenderTree(SRenderTreeContext& context) override
    {
        if (flags & hidden_mask)
            return;
        static const float corners[] = {-1, -1, 3, -1, -1, 3};
        auto* special = new RecordingSpecialNode(g_log, name_);
        special->colours = new SColorStream({colour_});
        auto* vertices = new CVertexRenderNode(reinterpret_cast<std::uint8_t*>(const_cast<float*>(corners)), 3, 0, true);
        vertices->pushBack(new CPrimitiveRenderNode(Triangles, 0, 3));
        special->pushBack(vertices);
        context.renderList->pushBack(special);
        ISceneNode::constructRenderTree(context);
    }

private:
    std::string name_;
    std::uint32_t colour_;
};

// An identifiable node that reports a hit with its name.
class Tappable : public ISceneNode
{
public:
    explicit Tappable(std::string name) : name_(std::move(name)) {}
    bool isIdentifiable() const override { return true; }
    bool identifySelf(IIdentifyProcessor&) override
    {
        g_log.push_back(name_ + ".identified");
        return true;
    }

private:
    std::string name_;
};

IIdentifyProcessor& unused_processor()
{
    alignas(16) static char storage[64];
    return *reinterpret_cast<IIdentifyProcessor*>(storage);
}

// The test scene: two visible materials, one hidden, and two tappable nodes.
SceneNodePtr make_scene()
{
    SceneNodePtr root(new ISceneNode);
    auto* ground = new TriangleMaterial("ground", 0xFF00FF00);
    auto* hidden = new TriangleMaterial("hidden", 0xFFFFFFFF);
    auto* top = new TriangleMaterial("top", 0xFFFF0000);
    hidden->flags = 0x2;
    root->addChild(ground);
    root->addChild(hidden);
    root->addChild(top);
    ground->addChild(new Tappable("under"));
    top->addChild(new Tappable("over"));
    return root;
}

void run_render_pass(ISceneNode& root, CRenderTree& tree)
{
    tree.clear();
    FixedSceneContext scene;
    SRenderTreeContext context;
    context.sceneContext = &scene;
    context.renderTree = &tree;
    context.renderList = &tree;
    root.constructRenderTree(context);
}

std::uint32_t pixel(const CBRFrameBuffer& frame, int x, int y)
{
    return frame.colourPlane[std::size_t(y) * (std::size_t(frame.rowPitch) / 4) + std::size_t(x)];
}

const tmmath::matrix4r identity = tmmath::IdentityMatrix;

struct RenderTree : ::testing::Test
{
    void SetUp() override { g_log.clear(); }
};

TEST_F(RenderTree, TheTestSceneRunsBothPassesAndTheTopmostNodeAnswersATap)
{
    SceneNodePtr root = make_scene();
    rendertest::RecordingRender r;
    CRenderTree tree(&r);
    run_render_pass(*root, tree);
    ASSERT_NE(tree.head, nullptr);
    EXPECT_EQ(tree.head->next, tree.tail);

    const std::uint32_t background = 0xFF102030;
    const float dpi = 160;
    tree.render(&dpi, identity, 2, identity, &background, true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"ground.draw", "top.draw"}));
    EXPECT_EQ(r.take(), "resetTransforms 0 2; clear 1 1 4279246896; "
                        "createVertexArray 2; setCullMode 0; renderState; bind a; drawPrimitiveWithStreamColor 0; "
                        "createVertexArray 2; setCullMode 0; renderState; bind a; drawPrimitiveWithStreamColor 0; "
                        "resetState");

    g_log.clear();
    SRenderTreeContext labels;
    root->collectLabels(labels);
    EXPECT_TRUE(root->hitTest(unused_processor()));
    EXPECT_EQ(g_log, std::vector<std::string>{"over.identified"});

    g_log.clear();
    run_render_pass(*root, tree); // last frame's nodes go first
    EXPECT_EQ(g_log, (std::vector<std::string>{"ground.clear", "ground.destroyed", "top.clear", "top.destroyed"}));
}

TEST_F(RenderTree, AGpuFrameWithoutClearColourStillClearsTheDepth)
{
    rendertest::RecordingRender r;
    CRenderTree tree(&r);
    tree.render(nullptr, identity, 0, identity, nullptr, false);
    EXPECT_EQ(r.take(), "resetTransforms 0 0; clear 0 0 4278190080; resetState");
    tree.resize({320, 200});
    EXPECT_EQ(r.take(), "setViewportSize");
    EXPECT_EQ(tree.frameBuffer(), nullptr);
}

TEST_F(RenderTree, ASoftwareFrameIsDrawnIntoTheFrameBufferAndPresented)
{
    SceneNodePtr root = make_scene();
    RecordingPresenter presenter;
    CRenderTree tree(&presenter, true);
    CBRFrameBuffer& frame = *tree.frameBuffer();
    EXPECT_EQ(frame.planeWidth, 134);
    EXPECT_TRUE(frame.hasDepthBuffer());

    run_render_pass(*root, tree);
    const std::uint32_t background = 0xFF000080;
    tree.render(nullptr, identity, 2, identity, &background, true);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].surface, frame.lockedSurface.get());
    EXPECT_EQ(presenter.shown[0].area, (tmmath::rect2i{3, 3, 131, 131}));
    EXPECT_EQ(g_log, (std::vector<std::string>{"ground.drawSoftware", "top.drawSoftware"}));
    EXPECT_EQ(pixel(frame, 0, 0), background) << "the guard band is cleared too";
    for (const int at : {3, 67, 130})
        EXPECT_EQ(pixel(frame, at, at), 0xFFFF0000u) << "the top material is drawn last, over the view";
    EXPECT_EQ(frame.depthPlane[0], 0x7FFFFFFF);

    // Without a clear colour the previous frame's colours stay; without a depth clear, the depths.
    frame.colourPlane[0] = 0x12345678;
    frame.depthPlane[0] = 5;
    tree.render(nullptr, identity, 2, identity, nullptr, false);
    EXPECT_EQ(frame.colourPlane[0], 0x12345678u);
    EXPECT_EQ(frame.depthPlane[0], 5);
}

TEST_F(RenderTree, ASoftwareTreeResizesItsFrameBufferAndCanBeEmpty)
{
    RecordingPresenter presenter;
    CRenderTree tree(&presenter, false);
    EXPECT_FALSE(tree.frameBuffer()->hasDepthBuffer());
    EXPECT_EQ(tree.frameBuffer()->depthPlane, nullptr);
    tree.resize({0, 0});
    const std::uint32_t background = 0xFFFFFFFF;
    tree.render(nullptr, identity, 2, identity, &background, true);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].area, (tmmath::rect2i{3, 3, 3, 3}));
    EXPECT_EQ(pixel(*tree.frameBuffer(), 5, 5), background);
    EXPECT_EQ(tree.frameBuffer()->halfPixelX, tmmath::hardfloat::real32_t::Max);
}

TEST_F(RenderTree, TexturesFitTheBackEnd)
{
    boost::intrusive_ptr<ISurface> image(new CSysMemSurface(SF_ARGB8888, tmmath::vector2i{4, 2}, 0u));
    RecordingPresenter presenter;
    CRenderTree software(&presenter, false);
    boost::intrusive_ptr<ITexture2d> texture(software.createRenderDependentTexture(image.get(), 3, 5));
    EXPECT_EQ(texture->rendererType(), 0);
    EXPECT_EQ(texture->flags(), 5);
    EXPECT_EQ(texture->size()[0], 4);
    boost::intrusive_ptr<ITexture2d> raster(software.createRenderDependentRaster(image.get(), {0.5f, 1.0f}));
    ASSERT_NE(dynamic_cast<IRaster*>(raster.get()), nullptr);
    EXPECT_EQ(dynamic_cast<IRaster*>(raster.get())->hotspot()[1], 1.0f);
    boost::intrusive_ptr<ITexture2d> blank(software.createRenderDependentTexture(tmmath::vector2i{8, 8}));
    EXPECT_EQ(blank->size()[1], 8);

    rendertest::RecordingRender r;
    CRenderTree gpu(&r);
    gpu.createRenderDependentTexture(image.get(), 1, 1);
    gpu.createRenderDependentRaster(image.get(), {0, 0});
    gpu.createRenderDependentTexture(tmmath::vector2i{8, 8});
    EXPECT_EQ(r.take(), "createTexture 1; createRaster; createEmptyTexture");
}

} // namespace
