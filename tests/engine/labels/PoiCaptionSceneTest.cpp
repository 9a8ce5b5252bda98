// Points of interest with captions seen through a real camera: the scene root places icons and
// captions without overlap, retries the hidden ones and draws the shown ones in software.
#include "tests/engine/data/TopDownView.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/scene/TextFontFixture.h"

#include "engine/construction/CSceneRoot.h"
#include "engine/construction/ProjectSceneNode.h"
#include "engine/construction/SceneConstruction.h"
#include "engine/labels/LabelingObject.h"
#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/CLabelSceneNode.h"
#include "engine/scene/CLabelableRasterSceneNode.h"
#include "engine/scene/CPoiWithTextMaterialSceneNode.h"
#include "engine/scene/CRenderTree.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/CTextRenderNode.h"
#include "engine/scene/CTextureFontRenderNode.h"
#include "engine/scene/SColorStream.h"
#include "engine/style/RasterItems.h"
#include "engine/style/SurfaceProxy.h"
#include "engine/symbols/PoiRasterTable.h"
#include "engine/symbols/SceneSymbolMakers.h"

#include <QCoreApplication>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace tme::tmrender;

namespace {

const std::uint32_t kGround = 0xFFF2EFE9u;
const std::uint32_t kCafe = 0xFF2F6FBFu;   // the icon of every class without its own
const std::uint32_t kMuseum = 0xFFC0502Au; // class 7
const std::uint32_t kText = 0xFF202020u;
const std::uint32_t kHalo = 0xFFFFFFFFu;

// A raster item of one opaque square image of `colour`, hot spot at its centre.
boost::shared_ptr<MapSymbol::RasterItem> squareIcon(int width, std::uint32_t colour)
{
    tme::TInterface<ISurface> image(new CSysMemSurface(SF_ARGB8888, {width, width}, 0u));
    auto* pixels = static_cast<std::uint32_t*>(image->lock());
    std::fill(pixels, pixels + width * width, colour);
    image->unlock();
    using Proxy = boost::shared_ptr<tme::SurfaceProxy>;
    return boost::make_shared<MapSymbol::RasterWrapper<Proxy, MapSymbol::RasterTraits<Proxy>>>(
        boost::make_shared<tme::SurfaceProxy>(image, 0.5f, 0.5f));
}

struct Poi
{
    float x, y;        // centimetres
    const wchar_t* caption;
    std::uint16_t priority;
    std::uint16_t kind; // icon class
};

// A city whose view settings come from its own block (1) or from a separate stream; with the
// former, placement retries hidden labels.
struct CityOfLayout : ISceneRootHandle
{
    explicit CityOfLayout(int source) : source_(source) {}
    int viewSettingsSource() const override { return source_; }
    int source_;
};

// A 100 × 100 dot screen straight above the map's first ten metres (scene units are
// centimetres), with one icon-with-caption layer made by the engine's makers as a
// "poi_with_text" symbol asks.
struct PoiCaptionScene
{
    explicit PoiCaptionScene(const std::vector<Poi>& pois, int layout = 1)
        : root(new CSceneRoot(boost::make_shared<CityOfLayout>(layout))), count(std::uint32_t(pois.size()))
    {
        top_down_view::look_down_on(camera, 0, 0, 1000, 1000, 1000, 0, nullptr, 10.0f);
        projectView.updateFromCamera(camera, tmmath::IdentityMatrix);
        root->setViewPort(&projectView);
        root->setLabelingObject(placed);
        root->setLabelingMode(0);

        auto table = boost::make_shared<tme::PoiRasterTable>();
        tme::ClassRaster museum;
        museum.classId = 7;
        museum.raster = squareIcon(12, kMuseum);
        museum.width = 1.0f; // smaller than the image: drawn at its own size
        table->prepareRasterTable(squareIcon(14, kCafe), 1.0f, 0.0f, {museum});
        tme::PoiWithTextNodeSetup setup;
        setup.rasterTable = table;
        setup.font = font.get();
        setup.vAlign = VAlignTop;
        setup.hAlign = HAlignCenter;
        setup.heightScale = boost::make_shared<ParameterScaleFactor>();
        setup.heightScale->value = 0.0f;
        setup.colors.reset(new SColorStream({0xFFFFFFFFu, kText, kHalo}));
        material = tme::SceneSymbolMakers().makePoiWithTextNode(setup);

        PoiWithTextConstructionData data(pois.size());
        data.sublayer = 3;
        for (std::size_t i = 0; i < pois.size(); ++i) {
            PoiWithTextConstructionData::DataItem& item = data.items[i];
            item.x = pois[i].x;
            item.y = pois[i].y;
            item.caption = pois[i].caption;
            item.identifier = std::uint32_t(i + 1); // the caption's labeling id (3, i + 1)
            item.label = std::uint32_t(101 + i);     // the icon's (3, 101 + i)
            item.icon1 = pois[i].priority;
            item.icon2 = pois[i].kind;
            item.captionPriority = pois[i].priority;
        }
        branch = data.constructSceneNode();
        root->addChild(project.get());
        project->addChild(material.get());
        material->addChild(branch.get());
        camera.addComponent(root.get());
        camera.setRenderEnabled(true);
    }

    // One frame: placement, render tree, software drawing.
    const CBRFrameBuffer* frame()
    {
        camera.rebuildRenderTree(0);
        camera.render(&kGround, true);
        return camera.getRenderTree().frameBuffer();
    }

    // The icons placed in the last frame, by point.
    std::vector<bool> iconsShown() const
    {
        std::vector<bool> result;
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto found = placed->find({3, 101 + i});
            result.push_back(found != placed->end() && !found->second.positions.empty());
        }
        return result;
    }

    // The captions the last frame drew, in drawing order.
    std::vector<std::wstring> captionsDrawn() const
    {
        std::vector<std::wstring> result;
        const auto* layer = static_cast<const CPoiWithTextMaterialSceneNode*>(material.get());
        for (const CTextRenderNode* text = layer->getCaptionRenderNode()->head; text;
             text = static_cast<const CTextRenderNode*>(text->next))
            if (!text->hidden)
                result.push_back(text->text);
        return result;
    }

    std::unique_ptr<CTextureFont> font = texttest::labelFont();
    boost::intrusive_ptr<CSceneRoot> root;
    boost::shared_ptr<labeling::LabelingCache> placed = boost::make_shared<labeling::LabelingCache>();
    std::uint32_t count = 0; // points
    top_down_view::TestView camera;
    CSceneViewPort projectView{10.0f, 96.0f};
    boost::intrusive_ptr<ProjectSceneNode> project{new ProjectSceneNode(&projectView, L"pois")};
    SceneNodePtr material;
    SceneNodePtr branch;
};

} // namespace

TEST(PoiCaptionScene, CaptionsArePlacedBesideTheirIconsAndDrawnInSoftware)
{
    // Two points share a spot: the one of higher priority keeps icon and caption, the other
    // loses both; so does a point of low priority whose icon lies under a neighbour's caption.
    PoiCaptionScene scene({{250, 700, L"CAB", 20, 0},
                           {260, 690, L"BAC", 10, 0},
                           {700, 700, L"AVA", 15, 7},
                           {700, 250, L"BIC", 12, 0},
                           {770, 180, L"QAB", 5, 7}});
    const std::vector<bool> icons = {true, false, true, true, false};
    const std::vector<std::wstring> captions = {L"CAB", L"AVA", L"BIC"};
    // A caption is placed before its icon of equal priority: while its icon is undecided it is
    // not drawn, yet keeps its room. The first frame shows the icons only.
    ASSERT_NE(scene.frame(), nullptr);
    EXPECT_EQ(scene.iconsShown(), icons);
    EXPECT_TRUE(scene.captionsDrawn().empty());

    // From the next frame on the captions of shown icons are drawn, the same every frame.
    const QImage steady = rendertest::planeImage(*scene.frame());
    EXPECT_EQ(scene.iconsShown(), icons);
    EXPECT_EQ(scene.captionsDrawn(), captions);
    EXPECT_EQ(rendertest::planeImage(*scene.frame()), steady);
    EXPECT_EQ(scene.iconsShown(), icons);
    EXPECT_EQ(scene.captionsDrawn(), captions);

    const QString folder = QStringLiteral(QZ_TEST_SOURCE_DIR "/tests/engine/labels/golden/poi_captions");
    const QString message = rendertest::compareImageFile(steady, folder + "/expected.png",
                                                         QCoreApplication::applicationDirPath() + "/poi_captions/out");
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
}

TEST(PoiCaptionScene, ALabelBlockedOnlyByUndrawnCaptionsIsRetried)
{
    // The hidden icon's caption keeps its room in the first pass and hides the icon below it;
    // with retries that icon is shown after all, as nothing drawn covers it.
    const std::vector<Poi> pois = {{500, 600, L"C", 20, 0}, {620, 600, L"C", 10, 0}, {620, 340, L"", 5, 0}};
    const struct
    {
        int layout;
        std::vector<bool> icons;
    } cases[] = {{1, {true, false, true}}, {0, {true, false, false}}};
    for (const auto& c : cases) {
        PoiCaptionScene scene(pois, c.layout);
        for (int frame = 0; frame < 2; ++frame) {
            ASSERT_NE(scene.frame(), nullptr);
            EXPECT_EQ(scene.iconsShown(), c.icons) << "layout " << c.layout << ", frame " << frame;
        }
        EXPECT_EQ(scene.captionsDrawn(), std::vector<std::wstring>{L"C"}) << "layout " << c.layout;
    }
}
