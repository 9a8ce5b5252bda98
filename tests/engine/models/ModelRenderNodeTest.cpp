#include "engine/models/CModelMaterialSceneNode.h"
#include "engine/models/CModelScene.h"
#include "engine/models/ModelRenderNodes.h"
#include "engine/render/ITexture2d.h"
#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/CRenderTree.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/SRenderTreeContext.h"
#include "engine/scene/CTransformRenderNode.h"
#include "tests/engine/support/RecordingRender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using rendertest::RecordingRender;
using namespace tme::tmrender;

namespace {

const float kTranslate[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};

// A special render node that reports its draws: through the renderer as a colour, in software
// by recording the context's model matrix; it copies itself with a mark.
class ProbeNode : public ISpecialRenderNode
{
public:
    explicit ProbeNode(unsigned mark, std::vector<tmmath::matrix4r>* seen = nullptr) : mark(mark), seen(seen) {}
    ISpecialRenderNode* clone() const override { return mark == 0 ? nullptr : new ProbeNode(mark + 100, seen); }
    void draw(IRender* renderer) override { renderer->setColor(mark); }
    void drawSoftware(CBRRenderContext& context) override
    {
        if (seen)
            seen->push_back(context.model);
    }
    unsigned mark;
    std::vector<tmmath::matrix4r>* seen;
};

// Holds one render-node count for the test's scope.
template <typename T>
struct Held
{
    explicit Held(T* node) : node(node) { ++node->refCount; }
    ~Held() { dropRenderNodeCount(node); }
    T* operator->() const { return node; }
    T* node;
};

} // namespace

TEST(ModelRenderNodes, NodeMatricesWrapTheirVisibleChildren)
{
    Held<CModelNodeRenderNode> node(new CModelNodeRenderNode(kTranslate));
    std::vector<tmmath::matrix4r> seen;
    node->pushBack(new ProbeNode(1, &seen));
    ProbeNode* hidden = new ProbeNode(2, &seen);
    node->pushBack(hidden);
    hidden->hidden = 1;

    RecordingRender renderer;
    node->draw(&renderer);
    EXPECT_EQ(renderer.take(), "multiplyModelMatrix 1; setColor 1; popModelMatrix");

    CBRRenderContext context(false);
    const tmmath::matrix4r before = context.model;
    node->drawSoftware(context);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].m[12], 5.0f);
    EXPECT_EQ(seen[0].m[14], 7.0f);
    EXPECT_EQ(std::vector<float>(context.model.m, context.model.m + 16), std::vector<float>(before.m, before.m + 16));

    Held<CModelNodeRenderNode> copy(node->clone());
    EXPECT_TRUE(copy->empty());
    EXPECT_EQ(copy->matrix.m[13], 6.0f);
}

TEST(ModelRenderNodes, SceneNodesCopyOrShareTheirExtras)
{
    Held<CModelSceneRenderNode> scene(new CModelSceneRenderNode(kTranslate));
    scene->extras->pushBack(new ProbeNode(1));
    scene->extras->pushBack(new ProbeNode(0)); // gives no copy
    scene->pushBack(new ProbeNode(3));

    Held<CModelSceneRenderNode> copy(scene->clone());
    EXPECT_TRUE(copy->empty());
    EXPECT_NE(copy->extras, scene->extras);
    std::vector<unsigned> marks;
    copy->extras->forEach([&marks](ISpecialRenderNode& extra) { marks.push_back(static_cast<ProbeNode&>(extra).mark); });
    EXPECT_EQ(marks, (std::vector<unsigned>{101}));

    Held<CModelSceneRenderNode> sharing(scene->cloneSharingExtras());
    EXPECT_EQ(sharing->extras, scene->extras);
    RecordingRender renderer;
    scene->draw(&renderer); // the extras are not drawn
    EXPECT_EQ(renderer.take(), "multiplyModelMatrix 1; setColor 3; popModelMatrix");

    scene->clear();
    EXPECT_TRUE(scene->empty());
    EXPECT_TRUE(sharing->extras->empty());
}

TEST(ModelRenderNodes, MaterialsBlendOnlyTranslucentColours)
{
    struct Case
    {
        std::vector<std::uint32_t> colours;
        bool stream;
        const char* blending;
    };
    const Case cases[] = {
        {{0xFF000000u, 0x80FFFFFFu}, true, "setBlendEnabled 1"},
        {{0xFF000000u}, true, "setBlendEnabled 0"},
        {{}, true, "setBlendEnabled 0"},
        {{}, false, "setBlendEnabled 0"},
    };
    for (const Case& c : cases) {
        Held<CModelMaterialRenderNode> material(new CModelMaterialRenderNode);
        if (c.stream)
            material->setColorStream(new SColorStream(c.colours));
        RecordingRender renderer;
        material->draw(&renderer);
        EXPECT_EQ(renderer.take(), std::string("setBlendFunc 8 3; ") + c.blending +
                                       "; setDepthMode 2; setPolygonOffsetEnabled 1; setTextureStream; "
                                       "setColorStream; renderState");
    }

    Held<CModelMaterialRenderNode> material(new CModelMaterialRenderNode);
    material->setLineWidth(3);
    material->setColorStream(new SColorStream({0xFF112233u}));
    Held<CModelMaterialRenderNode> copy(material->clone());
    EXPECT_EQ(copy->getLineWidth(), 1);
    ASSERT_NE(copy->getColorStream(), material->getColorStream());
    copy->getColorStream()->data[0] = 0;
    EXPECT_EQ(material->getColorStream()->data[0], 0xFF112233u);
}

TEST(ModelMaterialNodes, AppearanceStepsLendTheRenderNode)
{
    boost::intrusive_ptr<CModelMaterial> material(new CModelMaterial("m"));
    material->colors = new SColorStream({0xFF000000u});
    boost::intrusive_ptr<CModelMaterialSceneNode> node(new CModelMaterialSceneNode(material.get()));
    EXPECT_EQ(node->renderNode()->getColorStream(), material->colors.get()); // shared, not copied
    EXPECT_EQ(node->typeCode(), 0x70000800u);

    EXPECT_TRUE(node->beginAnimation(2));
    node->saveAnimationState();
    EXPECT_EQ(node->getSavedColorStream(), nullptr); // only appearance lends the node

    node->restoreAnimationState(0); // nothing held: nothing changes
    EXPECT_TRUE(node->beginAnimation(CModelMaterialSceneNode::kAppearance));
    node->saveAnimationState();
    const std::int32_t lent = node->renderNode()->refCount;
    EXPECT_EQ(lent, 2);
    StreamRef<SColorStream> fading(new SColorStream({0x80000000u}));
    node->setSavedColorStream(fading.get());
    EXPECT_EQ(node->renderNode()->getColorStream(), fading.get());
    EXPECT_EQ(node->getColorStream(), material->colors.get()); // the material keeps its own
    EXPECT_TRUE(node->beginAnimation(CModelMaterialSceneNode::kAppearance)); // releases the hold first
    EXPECT_EQ(node->renderNode()->refCount, 1);
    node->endAnimation();

    // The material points at the newest node; a node going away clears that pointer.
    material->sceneNode = node.get();
    EXPECT_EQ(material->getRenderNode(), node->renderNode());
    node.reset();
    EXPECT_EQ(material->sceneNode.load(), nullptr);
    EXPECT_EQ(material->getRenderNode(), nullptr);
}

TEST(ModelMaterialNodes, TexturesAreMadeOnceFromTheSurfacesThatGiveThem)
{
    boost::intrusive_ptr<CModelMaterial> material(new CModelMaterial("m"));
    CRenderTree software(nullptr, false);
    SRenderTreeContext context;
    context.renderTree = &software;
    EXPECT_EQ(material->prepareTextureStream(context), nullptr); // no surfaces: nothing made
    EXPECT_FALSE(material->textures);

    material->surfaces.append(new CSysMemSurface(SF_L8, tmmath::vector2i{2, 2}, 0u), "a");
    material->surfaces.append(nullptr, "missing");
    material->surfaces.append(new CSysMemSurface(SF_L8, tmmath::vector2i{2, 2}, 0u), "c");
    STextureStream* textures = material->prepareTextureStream(context);
    ASSERT_NE(textures, nullptr);
    EXPECT_EQ(textures->count, 2u);
    EXPECT_EQ(material->prepareTextureStream(context), textures);

    // A material node hands them to its render node once.
    boost::intrusive_ptr<CModelMaterialSceneNode> node(new CModelMaterialSceneNode(material.get()));
    node->prepareTextures(context);
    EXPECT_EQ(node->renderNode()->getTextureStream(), textures);
}
