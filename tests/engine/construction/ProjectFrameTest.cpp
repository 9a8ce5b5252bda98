// A software frame of a scene root holding one project: map data built into scene branches
// under a material is drawn where the camera sees it.
#include "tests/engine/data/TopDownView.h"
#include "tests/engine/render/RenderTestSupport.h"

#include "engine/construction/CSceneRoot.h"
#include "engine/construction/ProjectSceneNode.h"
#include "engine/construction/SceneConstruction.h"
#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/CMaterialSceneNode.h"
#include "engine/scene/CRenderTree.h"
#include "engine/scene/SColorStream.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace tme::tmrender;

namespace {

const std::uint32_t kGround = 0xFFF2EFE9u;
const std::uint32_t kHouse = 0xFFB0483Cu;

// Houses as fans of four corners, in scene units.
PrimitiveSetConstructionData houses(const std::vector<tmmath::rect2r>& outlines)
{
    PrimitiveSetConstructionData data;
    data.geometryType = 3;
    std::vector<float> corners;
    for (const tmmath::rect2r& r : outlines)
        corners.insert(corners.end(), {r.minX, r.minY, r.maxX, r.minY, r.maxX, r.maxY, r.minX, r.maxY});
    StreamRef<SVertexStream> stream(new SVertexStream);
    stream->assign(reinterpret_cast<std::uint8_t*>(corners.data()), std::uint32_t(corners.size() / 2), 0, true);
    data.setVertexStream(stream.get());
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        std::unique_ptr<PrimitiveSetConstructionData::DataItem> item(new PrimitiveSetConstructionData::DataItem);
        item->identifier = std::uint32_t(i + 1);
        item->bounds.add(outlines[i].minX, outlines[i].minY);
        item->bounds.add(outlines[i].maxX, outlines[i].maxY);
        std::unique_ptr<SPrimitive> fan(new SPrimitive);
        fan->mode = 6;
        fan->first = std::uint32_t(4 * i);
        fan->count = 4;
        item->primitives.push_back(std::move(fan));
        data.items.push_back(std::move(item));
    }
    data.computeBounds();
    return data;
}

} // namespace

TEST(ProjectFrame, HousesUnderAProjectAreDrawnWhereTheCameraSeesThem)
{
    // The camera looks straight down on scene units 0..4 (a unit is 65,536 cm here); the root
    // outlives the camera it is a component of.
    boost::intrusive_ptr<CSceneRoot> root(new CSceneRoot(nullptr));
    top_down_view::TestView camera;
    const float unit = 65536.0f;
    top_down_view::look_down_on(camera, 0, 0, 4 * unit, 4 * unit, 100000);
    CSceneViewPort projectView(655360.0f, 96.0f);
    projectView.updateFromCamera(camera, tmmath::IdentityMatrix);

    boost::intrusive_ptr<ProjectSceneNode> project(new ProjectSceneNode(&projectView, L"ground"));
    boost::intrusive_ptr<CMaterialSceneNode> material(new CMaterialSceneNode);
    material->rebuildRenderNode(0);
    material->setColorStream(new SColorStream({kHouse}));
    PrimitiveSetConstructionData data = houses({{0.5f, 0.5f, 1.5f, 1.5f}, {2.0f, 1.0f, 3.5f, 3.0f}});
    SceneNodePtr branch = data.constructSceneNode();
    root->addChild(project.get());
    project->addChild(material.get());
    material->addChild(branch.get());

    camera.addComponent(root.get());
    camera.setRenderEnabled(true);
    camera.rebuildRenderTree(0);
    camera.render(&kGround, true);
    ASSERT_NE(camera.getRenderTree().frameBuffer(), nullptr);
    const CBRFrameBuffer& frame = *camera.getRenderTree().frameBuffer();

    // Sample the middle of each house and of the ground between them (rows from the top).
    const auto at = [&frame](float x, float y) {
        const int column = CBRFrameBuffer::Margin + int(x / 4.0f * float(frame.width));
        const int row = CBRFrameBuffer::Margin + int((1.0f - y / 4.0f) * float(frame.height));
        return const_cast<CBRFrameBuffer&>(frame).pixelAt(row, column);
    };
    EXPECT_EQ(at(1.0f, 1.0f), kHouse);
    EXPECT_EQ(at(2.75f, 2.0f), kHouse);
    EXPECT_EQ(at(1.75f, 2.0f), kGround);
    EXPECT_EQ(at(3.0f, 3.5f), kGround);

    const QString folder = QStringLiteral(QZ_TEST_SOURCE_DIR "/tests/engine/construction/golden/two_houses");
    const QString message = rendertest::compareImageFile(rendertest::planeImage(frame), folder + "/expected.png",
                                                         QCoreApplication::applicationDirPath() + "/two_houses/out");
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
}
