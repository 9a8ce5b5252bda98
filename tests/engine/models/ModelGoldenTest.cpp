#include "engine/data/ModelCache.h"
#include "engine/io/IFileSystem.h"
#include "engine/models/CModelScene.h"
#include "engine/models/CModelSceneInstance.h"
#include "engine/models/ModelLibrary.h"
#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/ISpecialRenderNode.h"
#include "engine/scene/SRenderTreeContext.h"
#include "support/XmlText.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tools/collada_writer/collada_writer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <string>

using namespace tme::tmrender;

namespace {

// One model file in a folder.
class OneModelFolder : public tme::tml::IFileSystemMinimal
{
public:
    std::string name;
    std::string text;
    tme::tml::IReadFile* openReadFile(const tme::string<char>& path) override
    {
        return name == path.c_str() ? iotest::MemoryFile(text, path.c_str()) : nullptr;
    }
};

} // namespace

// The writer's house, read and placed through the model library, drawn from above in software:
// its roof filled in the material's colour, under the outline of its walls and roof.
TEST(ModelPictures, HouseFromAbove)
{
    iotest::Released<OneModelFolder> folder{new OneModelFolder};
    folder->name = "models/house.dae";
    folder->text = collada_writer::write(collada_writer::house());
    ModelLibrary library(folder.get(), tmmath::SpaceUnit(1.0f), nullptr);
    const float placement[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 0, 1};
    const auto instance = library.getModelInstance(L"models/house.dae", placement);
    ASSERT_NE(instance, nullptr);

    CSpecialRenderNodeList phase;
    SRenderTreeContext context;
    context.renderList = &phase;
    const float everywhere[4] = {-1000, -1000, 1000, 1000};
    std::copy(everywhere, everywhere + 4, context.visibleRect);
    instance->constructRenderTree(context);

    // (0, 0)-(12, 12) onto the clip square, heights 0 to 10 into the depth range.
    tmmath::matrix4r projection = tmmath::IdentityMatrix;
    projection[0] = projection[5] = 2.0f / 12.0f;
    projection[10] = -0.1f;
    projection[12] = projection[13] = -1.0f;
    CBRFrameBufferARGBD frame(48, 48);
    CBRRenderContext software(true);
    software.beginFrame(&frame, projection, tmmath::IdentityMatrix, 1);
    phase.forEach([&software](ISpecialRenderNode& node) { node.drawSoftware(software); });

    const QString folderPath = QStringLiteral(QZ_TEST_SOURCE_DIR "/tests/engine/models/golden/house_from_above");
    const QString message = rendertest::compareImageFile(rendertest::planeImage(frame), folderPath + "/expected.png",
                                                         QCoreApplication::applicationDirPath() + "/house_from_above/out");
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
}
