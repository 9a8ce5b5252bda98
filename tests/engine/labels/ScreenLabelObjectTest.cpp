#include "LabelingTestSupport.h"
#include "tests/engine/scene/TransformTestSupport.h"

#include "engine/data/SharedStream.h"
#include "engine/labels/CDirectionalObjectSceneNode.h"
#include "engine/labels/CMapLabelMaterialRenderNode.h"
#include "engine/labels/CMapLabelObject.h"
#include "engine/labels/CScreenLabelObject.h"
#include "engine/scene/CRasterMaterialRenderNode.h"
#include "engine/scene/CFontRenderNode.h"
#include "engine/scene/CLabelableRasterSceneNode.h"
#include "engine/scene/CMaterialSceneNode.h"
#include "engine/scene/CTextRenderNode.h"
#include "engine/render/ITexture2d.h"
#include "engine/scene/CBRTexture.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/IIdentifyProcessor.h"
#include "engine/scene/ILabelMaterial.h"
#include "engine/scene/IRasterMaterial.h"
#include "engine/scene/SRenderTreeContext.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

using namespace labelingtest;

namespace {

// A flat view with one scene unit per dot and per metre.
class UnitViewPort : public FlatViewPort, public ISceneContext
{
public:
    ISceneViewPort* getViewPort() const override { return const_cast<UnitViewPort*>(this); }
    float screenToMap(float v) const override { return v; }
    float metresToSpace(float v) const override { return v; }
    using FlatViewPort::metresToSpace;
};

class CountedTextNode : public CTextRenderNode
{
public:
    explicit CountedTextNode(std::int32_t provider) : CTextRenderNode(L"", provider, 0, 0) {}
    void releaseRendererResources() override { ++released; }
    void setScreenOffset(const vector2r& o) override { offset = o; }
    int released = 0;
    vector2r offset{0, 0};
};

// A text provider with fixed metrics that counts what it is asked.
class FixedTextProvider : public CFontRenderNode
{
public:
    FixedTextProvider() : CFontRenderNode(nullptr) {}
    CTextRenderNode* createTextRenderNode(const LabelTextRequest& request) override
    {
        lastRequest = request;
        ++created;
        return new CountedTextNode(idOverride ? idOverride : getId());
    }
    LabelMetrics measureLabel(const LabelTextRequest& request, const ISceneViewPort&) override
    {
        lastRequest = request;
        ++measured;
        return metrics;
    }
    void releaseTextRenderNode(CTextRenderNode*) override {}
    vector2r getLabelOffset(const ISceneViewPort&) override { return {0, 0}; }
    const SResolvedLabelMargins& getMargins() const override { return margins_; }
    float getScaleFactor() const override { return 2.5f; }
    FixedTextProvider* clone() const override { return nullptr; }
    void applyHint(int) override {}
    void draw(IRender*) override {}
    void drawSoftware(CBRRenderContext&) override {}

    LabelMetrics metrics;
    LabelTextRequest lastRequest;
    int created = 0;
    int measured = 0;
    std::int32_t idOverride = 0;

private:
    SResolvedLabelMargins margins_;
};

class FixedLabelMaterial : public ILabelMaterial
{
public:
    ITextRenderNodeProvider* getTextRenderNodeProvider() override { return &provider; }
    CLabelMaterialRenderNode* getLabelMaterialRenderNode() override { return nullptr; }
    boost::shared_ptr<ILabelObject> createLabelObject(const std::wstring&, SVectorStream*, std::int32_t, std::int32_t,
                                                      std::int32_t, std::uint32_t, void*) override
    {
        return {};
    }
    FixedTextProvider provider;
};

// An icon material reporting one raster description.
class FixedIconMaterial : public CMaterialSceneNode, public IRasterMaterial
{
public:
    std::uint32_t typeCode() const override { return 0x30000805; }
    const SRasterMargins& getMargins() override { return margins; }
    ITexture2d* getTexture(int) override { return nullptr; }
    float getScaleFactor() override { return 1.0f; }
    void getRasterParams(SRasterParams& out, ISceneViewPort*, unsigned) override { out = params; }
    SRasterParams params;
    SRasterMargins margins;
};

struct ScreenLabelScene
{
    ScreenLabelScene()
    {
        anchors->allocate(1, 6); // three floats
        anchors->data[0] = 50;
        anchors->data[1] = 50;
        anchors->data[2] = 4;
        material.provider.metrics.width = 10;
        material.provider.metrics.height = 4;
        material.provider.metrics.offset = {1, 2};
        material.provider.metrics.vAlign = 0;
        material.provider.metrics.hAlign = 0;
        material.provider.metrics.nearView = true;
        context.sceneContext = &view;
    }
    boost::shared_ptr<CScreenLabelObject> label(CLabelableRasterSceneNode* icon = nullptr)
    {
        return boost::make_shared<CScreenLabelObject>(
            SLabelObjectArgs(&material, L"Cafe", anchors.get(), 7, 2, 1, 300, icon));
    }

    UnitViewPort view;
    FixedLabelMaterial material;
    StreamRef<SVectorStream> anchors{new SVectorStream};
    SRenderTreeContext context;
};

} // namespace

TEST(ScreenLabelObjectTest, MeasuresOnceAViewAndAnswersAsAFixedAnchorSource)
{
    ScreenLabelScene s;
    auto label = s.label();
    labeling::IObject* face = label->prepareLabel(s.context, {9, 3});
    ASSERT_EQ(face, static_cast<labeling::IObject*>(label.get()));
    EXPECT_EQ(s.material.provider.measured, 1);
    EXPECT_EQ(s.material.provider.lastRequest.text, L"Cafe");
    EXPECT_EQ(s.material.provider.lastRequest.anchor, (vector3r{50, 50, 4}));
    EXPECT_EQ(s.material.provider.lastRequest.multiPoint, 7);
    EXPECT_EQ(s.material.provider.lastRequest.vAlign, 2);
    EXPECT_EQ(s.material.provider.lastRequest.hAlign, 1);
    label->prepareLabel(s.context, {9, 3});
    EXPECT_EQ(s.material.provider.measured, 1); // unchanged view: no new measurement

    EXPECT_EQ(face->getLabelingId(), (labeling::LabelingID{9, 3}));
    EXPECT_EQ(face->getPriority(), 300u);
    EXPECT_EQ(face->getSize(), (vector2r{10, 4}));
    EXPECT_EQ(face->getOffset(), (vector2r{1, 2}));
    EXPECT_FLOAT_EQ(face->getHeightScale(), 2.5f);
    EXPECT_EQ(face->getPlacementKind(), 0);
    EXPECT_EQ(face->getPartner(), nullptr);
    int components = 0, stride = 0, count = 0;
    EXPECT_EQ(face->getAnchorVertices(&components, &stride, &count), s.anchors->data);
    EXPECT_EQ(components, 3);
    EXPECT_EQ(stride, 12);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(face->getAnchorVertices(nullptr, nullptr, nullptr), s.anchors->data);
}

TEST(ScreenLabelObjectTest, ALabelThatCannotBeMeasuredIsNotOffered)
{
    ScreenLabelScene s;
    s.material.provider.metrics.nearView = false;
    auto far = s.label();
    EXPECT_EQ(far->prepareLabel(s.context, {1, 1}), nullptr);
    EXPECT_EQ(far->getLabelingId(), (labeling::LabelingID{0, 0}));

    ScreenLabelScene bare;
    bare.anchors->releaseData();
    auto empty = bare.label();
    EXPECT_EQ(empty->prepareLabel(bare.context, {1, 1}), nullptr);
    empty->prepareRenderNode(bare.context);
    EXPECT_EQ(empty->textRenderNode(), nullptr);

    SRenderTreeContext noView;
    EXPECT_EQ(s.label()->prepareLabel(noView, {1, 1}), nullptr);
}

TEST(ScreenLabelObjectTest, TheTextNodeIsMadeOnceAndQueuedWhileShown)
{
    ScreenLabelScene s;
    auto label = s.label();
    label->prepareLabel(s.context, {1, 1});
    label->prepareRenderNode(s.context);
    label->prepareRenderNode(s.context);
    EXPECT_EQ(s.material.provider.created, 1);
    ASSERT_NE(label->textRenderNode(), nullptr);
    EXPECT_TRUE(label->tryShow(0, 0.0f));
    label->confirmLabelShown();
    label->submitRenderNode(s.context);
    EXPECT_EQ(s.material.provider.head, label->textRenderNode());
    s.material.provider.clear();

    // Hidden: not queued; hiding again changes nothing.
    label->hideLabel();
    label->hideLabel();
    EXPECT_EQ(label->placementState(), 1);
    EXPECT_FALSE(label->isDrawable());
    label->submitRenderNode(s.context);
    EXPECT_EQ(s.material.provider.head, nullptr);

    // Releasing gives the texture back and keeps the node.
    label->releaseLabel();
    EXPECT_EQ(static_cast<CountedTextNode*>(label->textRenderNode())->released, 1);
}

TEST(ScreenLabelObjectTest, ANodeOfAnotherProviderIsReplaced)
{
    ScreenLabelScene s;
    auto label = s.label();
    s.material.provider.idOverride = -5; // as if made before the font changed
    label->prepareRenderNode(s.context);
    s.material.provider.idOverride = 0;
    label->prepareRenderNode(s.context);
    label->prepareRenderNode(s.context);
    EXPECT_EQ(s.material.provider.created, 2);
    EXPECT_EQ(label->textRenderNode()->providerId, s.material.provider.getId());
}

TEST(ScreenLabelObjectTest, ACaptionShowsOnlyBesideAShownIcon)
{
    ScreenLabelScene s;
    boost::intrusive_ptr<FixedIconMaterial> iconMaterial(new FixedIconMaterial);
    iconMaterial->params.imageSize[0] = 20;
    iconMaterial->params.imageSize[1] = 10;
    iconMaterial->params.scaleFactor = 2.0f;
    iconMaterial->params.anchor = {0.25f, 0.5f};
    boost::intrusive_ptr<CLabelableRasterSceneNode> icon(new CLabelableRasterSceneNode(5));
    iconMaterial->addChild(icon.get());
    auto caption = s.label(icon.get());
    ASSERT_EQ(caption->prepareLabel(s.context, {1, 1}), static_cast<labeling::IObject*>(caption.get()));
    EXPECT_EQ(caption->getPartner(), static_cast<labeling::IObject*>(icon.get()));
    // Start alignments put the text right of and below the icon: 40 × 0.75 and 20 × 0.5.
    EXPECT_EQ(caption->getOffset(), (vector2r{1 + 30, 2 + 10}));

    EXPECT_FALSE(caption->tryShow(0, 0.0f)); // the icon is not shown
    EXPECT_EQ(caption->placementState(), 1);
    EXPECT_FALSE(caption->isDrawable());
    icon->showAt(0, 0.0f);
    EXPECT_TRUE(caption->tryShow(0, 0.0f));
    EXPECT_TRUE(caption->isDrawable());
    EXPECT_TRUE(caption->isShown());
    caption->resetVisibility();
    EXPECT_EQ(caption->placementState(), 0);
}

TEST(ScreenLabelObjectTest, PlacedThroughTheTreeAndReleasedWithItsObject)
{
    ScreenLabelScene s;
    auto first = s.label();
    auto second = s.label();
    CTree tree(0);
    tree.beginFrame(&s.view);
    tree.addSource(first->prepareLabel(s.context, {1, 1}));
    tree.addSource(second->prepareLabel(s.context, {2, 1}));
    tree.placeAll();
    tree.retryAll();
    EXPECT_TRUE(first->isShown());
    EXPECT_EQ(second->placementState(), 1); // same place, larger identity
    tree.endFrame();
    EXPECT_NE(first->getPlacementObject(), nullptr);
    first->releaseLabel();
    EXPECT_EQ(first->getPlacementObject(), nullptr);
    second.reset(); // its placement object goes with it
    tree.beginFrame(&s.view);
    tree.addSource(first->prepareLabel(s.context, {1, 1}));
    tree.placeAll();
    EXPECT_TRUE(first->isShown());
    tree.endFrame();
}

TEST(ScreenLabelObjectTest, TheEngineMakersMakeScreenAndMapLabels)
{
    EngineLabelObjectMakers makers;
    ScreenLabelScene s;
    EXPECT_TRUE(boost::dynamic_pointer_cast<CScreenLabelObject>(
        makers.makeScreenLabelObject(SLabelObjectArgs(&s.material, L"x", s.anchors.get(), 0, 3, 3, 1))));
    EXPECT_FALSE(makers.makeScreenLabelObject(SLabelObjectArgs()));
    EXPECT_TRUE(boost::dynamic_pointer_cast<CMapLabelObject>(
        makers.makeMapLabelObject(SLabelObjectArgs(&s.material, L"x", s.anchors.get(), 0, 3, 3, 1))));
    EXPECT_FALSE(makers.makeMapLabelObject(SLabelObjectArgs()));
    std::unique_ptr<CLabelMaterialRenderNode> node(makers.makeLabelMaterialRenderNode());
    EXPECT_TRUE(dynamic_cast<CMapLabelMaterialRenderNode*>(node.get()));
}

TEST(DirectionalObjectSceneNodeTest, ShowsTheTextureOfItsScreenDirection)
{
    UnitViewPort view;
    StreamRef<STextureStream> eight(new STextureStream);
    eight->assign(nullptr, 8);
    struct Case
    {
        float degrees;
        std::int32_t index;
    } cases[] = {{0, 0}, {90, 2}, {180, 4}, {-90, 6}, {22.4f, 0}, {22.6f, 1}};
    for (const Case& c : cases) {
        boost::intrusive_ptr<CDirectionalObjectSceneNode> node(new CDirectionalObjectSceneNode(false, false));
        node->setPosition({50, 50});
        node->setScale(1000.0f);
        node->setAngle(c.degrees * 3.14159265f / 180.0f);
        node->updateTransform();
        CSpecialRenderNodeList list;
        SRenderTreeContext context;
        context.sceneContext = &view;
        context.renderList = &list;
        context.directionalTextures = eight.get();
        node->constructRenderTree(context);
        ASSERT_NE(node->rasterNode(), nullptr);
        EXPECT_EQ(node->rasterNode()->textureIndexBase, c.index) << c.degrees;
        EXPECT_EQ(list.head, node->rasterNode());
        EXPECT_EQ(context.currentMaterial, nullptr); // put back
        list.clear();
        // A build without direction textures lets the icon material go.
        context.directionalTextures = nullptr;
        node->constructRenderTree(context);
        EXPECT_EQ(node->rasterNode(), nullptr);
    }
    EXPECT_EQ(directionTextureIndex(1.0f, 1), 0);
    EXPECT_EQ(directionTextureIndex(1.0f, 0), 0);
    EXPECT_EQ(directionTextureIndex(NAN, 8), 0);
}

namespace {

tme::TInterface<ITexture2d> iconTexture()
{
    const tme::TInterface<ISurface> image(new CSysMemSurface(SF_ARGB8888, {4, 4}, 0u));
    return tme::TInterface<ITexture2d>(new CBRTexture(image.get(), 0));
}

// A child that notes the raster in force each time the walk reaches it.
class RasterWitness : public ISceneNode
{
public:
    bool hitTest(IIdentifyProcessor& processor) override
    {
        seen.push_back(processor.raster);
        return answer;
    }
    std::vector<ITexture2d*> seen;
    bool answer = false;
};

} // namespace

TEST(DirectionalObjectSceneNodeTest, IdentifiesItsSubtreeWithTheIconItShows)
{
    UnitViewPort view;
    const tme::TInterface<ITexture2d> right = iconTexture(), up = iconTexture();
    ITexture2d* const images[] = {right.get(), up.get(), nullptr, nullptr};
    StreamRef<STextureStream> four(new STextureStream);
    four->assign(images, 4);
    boost::intrusive_ptr<CDirectionalObjectSceneNode> node(new CDirectionalObjectSceneNode(false, false));
    node->setPosition({50, 50});
    node->setScale(1000.0f);
    boost::intrusive_ptr<RasterWitness> child(new RasterWitness);
    node->addChild(child.get());
    transform_test::TapProcessor processor;
    const tme::TInterface<ITexture2d> enclosing = iconTexture(); // the raster of an outer walk
    ITexture2d* const outer = enclosing.get();

    // Before the first build there is no icon: the subtree is not walked.
    EXPECT_FALSE(node->hitTest(processor));
    EXPECT_TRUE(child->seen.empty());

    const auto build = [&](float degrees, STextureStream* textures) {
        node->setAngle(degrees * 3.14159265f / 180.0f);
        node->updateTransform();
        CSpecialRenderNodeList list;
        SRenderTreeContext context;
        context.sceneContext = &view;
        context.renderList = &list;
        context.directionalTextures = textures;
        node->constructRenderTree(context);
        list.clear();
    };
    struct Case
    {
        float degrees;
        ITexture2d* seen; // null: the subtree is not walked
    } cases[] = {{0, right.get()}, {90, up.get()}, {180, nullptr}};
    for (const Case& c : cases) {
        build(c.degrees, four.get());
        child->seen.clear();
        child->answer = true; // a hit that would end the walk is not the node's own
        processor.raster = outer;
        EXPECT_FALSE(node->hitTest(processor)) << c.degrees;
        EXPECT_EQ(processor.raster, outer) << c.degrees;
        if (c.seen)
            EXPECT_EQ(child->seen, (std::vector<ITexture2d*>{c.seen})) << c.degrees;
        else
            EXPECT_TRUE(child->seen.empty()) << c.degrees;
    }
    // A build without direction textures lets the icon go: nothing is identified.
    build(0, nullptr);
    child->seen.clear();
    EXPECT_FALSE(node->hitTest(processor));
    EXPECT_TRUE(child->seen.empty());
}
