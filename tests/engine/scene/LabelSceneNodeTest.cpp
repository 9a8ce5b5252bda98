#include "LabelTestSupport.h"

#include "engine/render/CRenderNode.h"
#include "engine/scene/CFontMaterialSceneNode.h"
#include "engine/scene/CLabelMaterialSceneNode.h"
#include "engine/scene/CLabelSceneNode.h"
#include "engine/scene/CPoiWithTextMaterialSceneNode.h"

#include <boost/function.hpp>
#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace labeltest;
using Log = std::vector<std::string>;

const float kMax = std::numeric_limits<float>::max();

StreamRef<SVectorStream> vectors(const std::vector<float>& values, std::uint32_t type)
{
    StreamRef<SVectorStream> stream(new SVectorStream);
    stream->convertFrom(values.data(), std::uint32_t(values.size()), type);
    return stream;
}

// A font material with a stub provider made by its factory.
boost::intrusive_ptr<CFontMaterialSceneNode> fontMaterial(int* destroyed = nullptr)
{
    boost::intrusive_ptr<CFontMaterialSceneNode> material(new CFontMaterialSceneNode);
    material->setRenderNodeFactory([destroyed](const ISceneViewPort*) { return new StubFontRenderNode(destroyed); });
    return material;
}

boost::intrusive_ptr<CLabelSceneNode> labelUnder(ISceneNode* parent, const std::wstring& text = L"Nevsky")
{
    boost::intrusive_ptr<CLabelSceneNode> label(new CLabelSceneNode);
    label->setText(text, vectors({1, 2}, 4).get(), 0);
    if (parent)
        parent->addChild(label.get());
    return label;
}

TEST(LabelSceneNodeTest, AnchorBoundsCoverTheFirstTwoComponentsOfEveryPoint)
{
    const struct
    {
        const char* name;
        std::vector<float> values;
        std::uint32_t type;
        tmmath::rect2r bounds;
    } cases[] = {
        {"one point", {3, -4}, 4, {3, -4, 3, -4}},
        {"three components", {1, 5, 100, -2, 7, -100}, 6, {-2, 5, 1, 7}},
        {"no point", {}, 4, {kMax, kMax, -kMax, -kMax}},
        // One word per element holds no (x, y): nothing is read past the stream.
        {"one component", {9}, 1, {kMax, kMax, -kMax, -kMax}},
    };
    for (const auto& c : cases) {
        CLabelSceneNode label;
        label.setText(L"x", vectors(c.values, c.type).get(), 0);
        const tmmath::rect2r r = label.computeLocalBoundRect();
        EXPECT_EQ(r.minX, c.bounds.minX) << c.name;
        EXPECT_EQ(r.minY, c.bounds.minY) << c.name;
        EXPECT_EQ(r.maxX, c.bounds.maxX) << c.name;
        EXPECT_EQ(r.maxY, c.bounds.maxY) << c.name;
    }
    CLabelSceneNode none;
    none.setText(L"x", nullptr, 0);
    EXPECT_EQ(none.computeLocalBoundRect().minX, kMax);
}

TEST(LabelSceneNodeTest, SetTextReplacesTheStyleAndSharedData)
{
    CLabelSceneNode label;
    int icon = 0;
    label.setText(L"a", nullptr, 0);
    label.setTextStyleA(1);
    label.setTextStyleB(2);
    label.setSharedData(&icon);
    label.setText(L"b", nullptr, 1);
    EXPECT_EQ(label.textData().vAlign, 3);
    EXPECT_EQ(label.textData().hAlign, 3);
    EXPECT_EQ(label.textData().sharedData, nullptr);
    EXPECT_EQ(label.textData().multiPoint, 1);
    EXPECT_EQ(label.getText(), L"b");
}

TEST(LabelSceneNodeTest, IdentityAndPriority)
{
    CLabelSceneNode label;
    EXPECT_FALSE(label.isIdentifiable());
    EXPECT_TRUE(label.getLabelingId().isNone());
    label.setIdentifier(7, 9);
    EXPECT_TRUE(label.isIdentifiable());
    EXPECT_EQ(label.getLabelingId().first, 9u); // the sub id comes first
    EXPECT_EQ(label.getLabelingId().second, 7u);
    const struct
    {
        int given;
        std::uint16_t stored;
    } priorities[] = {{65535 + 3, 2}, {-2, 65534}, {5, 5}};
    for (const auto& p : priorities) {
        label.setPriority(std::uint16_t(p.given));
        EXPECT_EQ(label.getPriority(), p.stored) << p.given;
    }
    EXPECT_EQ(label.typeCode(), 0x800410u);
    EXPECT_TRUE(ISceneNode::passesFor(label.typeCode(), 0x410));
}

TEST(LabelSceneNodeTest, LabelObjectComesFromTheNearestLabelMaterialWithTheLabelsData)
{
    ScopedLabelMakers makers;
    auto font = fontMaterial();
    boost::intrusive_ptr<CLabelSceneNode> label(new CLabelSceneNode);
    StreamRef<SVectorStream> anchors = vectors({1, 2, 3, 4}, 4);
    int icon = 0;
    label->setText(L"Fontanka", anchors.get(), 1);
    label->setTextStyleA(2);
    label->setTextStyleB(0);
    label->setPriority(40);
    label->setSharedData(&icon);
    font->addChild(label.get());
    label->rejectPlacement();
    ASSERT_EQ(makers->made.size(), 1u);
    const SLabelObjectArgs& args = makers->made[0]->args;
    EXPECT_EQ(args.material, static_cast<ILabelMaterial*>(font.get()));
    EXPECT_EQ(args.text, L"Fontanka");
    EXPECT_EQ(args.anchorPoints, anchors.get());
    EXPECT_EQ(args.multiPoint, 1);
    EXPECT_EQ(args.vAlign, 2);
    EXPECT_EQ(args.hAlign, 0);
    EXPECT_EQ(args.priority, 40);
    EXPECT_EQ(args.icon, nullptr); // the font material does not pass the shared data on
    // The same material keeps the object; forwarding reaches it.
    label->acceptPlacement(3, 4.0f);
    label->onPlacementAccepted();
    EXPECT_EQ(makers->log, (Log{"make screen1", "screen1.reject", "screen1.accept 3 4", "screen1.accepted"}));
}

TEST(LabelSceneNodeTest, MovingUnderAnotherMaterialReleasesTheOldObjectFirst)
{
    ScopedLabelMakers makers;
    auto font = fontMaterial();
    boost::intrusive_ptr<CLabelMaterialSceneNode> plane(new CLabelMaterialSceneNode);
    auto label = labelUnder(font.get());
    SRenderTreeContext context;
    label->constructRenderTree(context);
    plane->addChild(label.get());
    label->constructRenderTree(context);
    EXPECT_EQ(makers->log, (Log{"make screen1", "screen1.update", "screen1.collect", "screen1.release", "make map2",
                                "map2.update", "map2.collect"}));
}

TEST(LabelSceneNodeTest, WithoutLabelMaterialTheLabelIsSkipped)
{
    ScopedLabelMakers makers;
    // Below a plain material, and with no material at all: no object, nothing forwarded.
    boost::intrusive_ptr<CMaterialSceneNode> plain(new CMaterialSceneNode);
    auto below = labelUnder(plain.get());
    auto alone = labelUnder(nullptr);
    RecordingPlacementTree tree;
    LabelViewPort scene;
    for (CLabelSceneNode* label : {below.get(), alone.get()}) {
        SRenderTreeContext context = labellingContext(scene, &tree);
        label->collectLabels(context);
        label->constructRenderTree(context);
        EXPECT_TRUE(label->acceptPlacement(0, 0.0f));
        label->rejectPlacement();
        EXPECT_EQ(label->getLabelObject(), nullptr);
    }
    EXPECT_TRUE(makers->log.empty());
    EXPECT_TRUE(tree.sources.empty());

    // Taken out from under its material, a label lets its old object go.
    auto font = fontMaterial();
    auto moved = labelUnder(font.get());
    moved->rejectPlacement();
    moved->setParent(nullptr);
    moved->rejectPlacement();
    EXPECT_EQ(moved->getLabelObject(), nullptr);
    EXPECT_EQ(makers->log, (Log{"make screen1", "screen1.reject", "screen1.release"}));
}

TEST(LabelSceneNodeTest, LabellingPassHandsInViewLabelsToThePlacementTree)
{
    ScopedLabelMakers makers;
    auto font = fontMaterial();
    auto shown = labelUnder(font.get());
    shown->setIdentifier(5, 6);
    auto outside = labelUnder(font.get());
    auto hidden = labelUnder(font.get());
    hidden->flags |= 0x2;
    LabelViewPort scene;
    RecordingPlacementTree tree;
    SRenderTreeContext context = labellingContext(scene, &tree);
    font->collectLabels(context); // makes the objects
    makers->made[1]->inView = false;
    tree.sources.clear();
    makers->log.clear();
    font->collectLabels(context);
    ASSERT_EQ(tree.sources.size(), 1u);
    EXPECT_EQ(tree.sources[0], &makers->made[0]->source);
    EXPECT_EQ(makers->log, (Log{"screen1.place 6,5", "screen2.place 0,0"}));
    // Without a tree the label objects are still asked.
    SRenderTreeContext treeless = labellingContext(scene, nullptr);
    shown->collectLabels(treeless);
    EXPECT_EQ(tree.sources.size(), 1u);
}

TEST(LabelSceneNodeTest, HiddenLabelRefreshesRenderDataButListsNothing)
{
    ScopedLabelMakers makers;
    auto font = fontMaterial();
    auto label = labelUnder(font.get());
    label->flags |= 0x1;
    LabelViewPort scene;
    CSpecialRenderNodeList list;
    SRenderTreeContext context;
    context.sceneContext = &scene;
    context.renderList = &list;
    font->constructRenderTree(context);
    EXPECT_EQ(makers->log, (Log{"make screen1", "screen1.update"}));
    EXPECT_TRUE(list.empty());
}

TEST(LabelSceneNodeTest, FontMaterialListsItsProviderOnlyInFramesWithShownLabels)
{
    ScopedLabelMakers makers;
    int destroyed = 0;
    int factoryCalls = 0;
    LabelViewPort scene;
    scene.scale = 4.0f;
    boost::intrusive_ptr<CFontMaterialSceneNode> font(new CFontMaterialSceneNode);
    const ISceneViewPort* seen = nullptr;
    font->setRenderNodeFactory([&](const ISceneViewPort* viewport) {
        ++factoryCalls;
        seen = viewport;
        return new StubFontRenderNode(&destroyed);
    });
    auto label = labelUnder(font.get());
    for (int frame = 0; frame < 2; ++frame) {
        CSpecialRenderNodeList list;
        SRenderTreeContext context;
        context.sceneContext = &scene;
        context.renderList = &list;
        label->flags = frame == 0 ? 0u : 0x4u; // shown, then hidden
        font->constructRenderTree(context);
        auto* provider = static_cast<StubFontRenderNode*>(font->getTextRenderNode());
        ASSERT_NE(provider, nullptr);
        EXPECT_EQ(provider->viewScale, 4.0f);
        EXPECT_EQ(provider->convert(2.0f), 20.0f);
        EXPECT_EQ(list.empty(), frame == 1) << frame;
        int texts = 0;
        provider->forEach([&texts](const CTextRenderNode&) { ++texts; });
        EXPECT_EQ(texts, frame == 0 ? 1 : 0) << "last frame's texts are dropped";
    }
    EXPECT_EQ(factoryCalls, 1);
    EXPECT_EQ(seen, &scene);
    EXPECT_EQ(font->getTextRenderNodeProvider(), font->getTextRenderNode());
    EXPECT_EQ(font->getLabelMaterialRenderNode(), nullptr);

    // A new factory remakes the provider at the next pass; an empty one throws and keeps it.
    font->setRenderNodeFactory([&](const ISceneViewPort*) { return new StubFontRenderNode(&destroyed); });
    SRenderTreeContext labelling = labellingContext(scene, nullptr);
    font->collectLabels(labelling);
    EXPECT_EQ(destroyed, 1);
    CFontRenderNode* kept = font->getTextRenderNode();
    font->setRenderNodeFactory(CFontMaterialSceneNode::RenderNodeFactory());
    EXPECT_THROW(font->collectLabels(labelling), boost::bad_function_call);
    EXPECT_EQ(font->getTextRenderNode(), kept);
    font.reset();
    label.reset();
    EXPECT_EQ(destroyed, 2);
}

TEST(LabelSceneNodeTest, FontMaterialCarriesAnEarlyAnimationOverToItsRenderNode)
{
    auto font = fontMaterial();
    IAnimatedSceneNode* animated = font->getAnimatedNode();
    auto* skin = static_cast<ISkinAnimatedSceneNode*>(animated);
    ASSERT_TRUE(skin->beginAnimation(1));
    skin->saveAnimationState(); // a pending animation gets a two-colour stream
    ASSERT_NE(skin->getSavedColorStream(), nullptr);
    EXPECT_EQ(skin->getSavedColorStream()->count, 2u);
    StreamRef<SColorStream> faded(new SColorStream({0x80FFFFFF}));
    skin->setSavedColorStream(faded.get());
    LabelViewPort scene;
    SRenderTreeContext context = labellingContext(scene, nullptr);
    font->collectLabels(context);
    ASSERT_NE(font->getTextRenderNode(), nullptr);
    EXPECT_EQ(font->getColorStream(), faded.get());
    // The animation now runs on the render node.
    skin->saveAnimationState();
    EXPECT_EQ(skin->getSavedColorStream(), faded.get());
    skin->restoreAnimationState(0);
    EXPECT_EQ(skin->getSavedColorStream(), nullptr);
    skin->endAnimation();
}

TEST(LabelSceneNodeTest, MapPlaneMaterialIsListedEveryFrameWhileItHasARenderNode)
{
    ScopedLabelMakers makers;
    boost::intrusive_ptr<CLabelMaterialSceneNode> plane(new CLabelMaterialSceneNode);
    SLabelMaterialStyle style;
    style.size = 12.0f;
    plane->createRenderNode(style);
    auto* node = static_cast<RecordingLabelRenderNode*>(plane->getLabelMaterialRenderNode());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->style.size, 12.0f);
    StreamRef<SColorStream> colors(new SColorStream({0xFF000000}));
    plane->setColorStream(colors.get());
    EXPECT_EQ(plane->getColorStream(), colors.get());
    auto label = labelUnder(plane.get());
    for (bool shown : {true, false}) {
        makers->made.empty() || (makers->made[0]->inView = shown);
        label->flags = shown ? 0u : 0x1u;
        CSpecialRenderNodeList list;
        SRenderTreeContext context;
        context.renderList = &list;
        plane->constructRenderTree(context);
        EXPECT_EQ(list.head, node) << shown;
        EXPECT_EQ(node->labels.empty(), !shown) << shown;
    }
    // Skin animation captures the render node in mode 1.
    ASSERT_TRUE(plane->beginAnimation(1));
    plane->saveAnimationState();
    EXPECT_EQ(plane->getSavedColorStream(), colors.get());
    plane->restoreAnimationState(0);
    EXPECT_EQ(plane->getSavedColorStream(), nullptr);

    // Without label makers there is no render node and nothing is listed.
    makers->makeRenderNodes = false;
    plane->createRenderNode(style);
    EXPECT_EQ(plane->getLabelMaterialRenderNode(), nullptr);
    EXPECT_TRUE(plane->beginAnimation(1));
    CSpecialRenderNodeList list;
    SRenderTreeContext context;
    context.renderList = &list;
    plane->constructRenderTree(context);
    EXPECT_TRUE(list.empty());
}

TEST(LabelSceneNodeTest, LabelMaterialOfAnswersOnlyForTheThreeLabelMaterials)
{
    boost::intrusive_ptr<CFontMaterialSceneNode> font(new CFontMaterialSceneNode);
    boost::intrusive_ptr<CLabelMaterialSceneNode> plane(new CLabelMaterialSceneNode);
    SIconImageTable table;
    boost::intrusive_ptr<CPoiWithTextMaterialSceneNode> poi(new CPoiWithTextMaterialSceneNode(&table, {}));
    boost::intrusive_ptr<CMaterialSceneNode> plain(new CMaterialSceneNode);
    EXPECT_EQ(labelMaterialOf(font.get()), static_cast<ILabelMaterial*>(font.get()));
    EXPECT_EQ(labelMaterialOf(plane.get()), static_cast<ILabelMaterial*>(plane.get()));
    EXPECT_EQ(labelMaterialOf(poi.get()), static_cast<ILabelMaterial*>(poi.get()));
    EXPECT_EQ(labelMaterialOf(plain.get()), nullptr);
    EXPECT_EQ(labelMaterialOf(nullptr), nullptr);
}

} // namespace

TEST(LabelSceneNodeTest, TheLabelMaterialCopiesTheTextLayoutIntoItsRenderNode)
{
    ScopedLabelMakers makers;
    boost::intrusive_ptr<CLabelMaterialSceneNode> plane(new CLabelMaterialSceneNode);
    const std::int32_t block[4] = {1, -2, 3, 4};
    const std::int32_t limit = 300;
    // Without a render node nothing happens.
    plane->setTextAlignment(0, 2);
    plane->setTextBlock(block);
    plane->setTextLimit(&limit);
    plane->finishTextSetup();
    plane->createRenderNode(SLabelMaterialStyle());
    CLabelMaterialRenderNode* node = plane->getLabelMaterialRenderNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->verticalAlignment, 3);
    EXPECT_EQ(node->horizontalAlignment, 3);
    EXPECT_EQ(node->textLimit, 0);
    plane->setTextAlignment(0, 2);
    plane->setTextBlock(block);
    plane->setTextLimit(&limit);
    plane->setTextBlock(nullptr);
    plane->setTextLimit(nullptr);
    plane->finishTextSetup();
    EXPECT_EQ(node->verticalAlignment, 0);
    EXPECT_EQ(node->horizontalAlignment, 2);
    EXPECT_EQ(std::vector<std::int32_t>(node->textBlock, node->textBlock + 4), (std::vector<std::int32_t>{1, -2, 3, 4}));
    EXPECT_EQ(node->textLimit, 300);
}
