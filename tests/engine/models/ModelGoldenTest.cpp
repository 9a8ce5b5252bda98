#include "ColladaTestSupport.h"

#include "engine/data/ModelCache.h"
#include "engine/io/IFileSystem.h"
#include "engine/models/CModelScene.h"
#include "engine/models/CModelSceneInstance.h"
#include "engine/models/ModelLibrary.h"
#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/CRenderTree.h"
#include "engine/scene/CSurfaceManager.h"
#include "engine/scene/ISpecialRenderNode.h"
#include "engine/scene/SRenderTreeContext.h"
#include "engine/style/CSurfaceLoaderTGA.h"
#include "support/XmlText.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tools/collada_writer/collada_writer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <map>
#include <string>

using namespace tme::tmrender;

namespace model_pictures_test {

using PictureFolder = modeltest::TextFolder;

// The model `path` of `files`, read and placed through the model library at (1, 2) with its
// textures (TGA), drawn in software through `projection` into a 48 × 48 frame with depth,
// compared with the case's expected image.
QString DrawModel(const std::map<std::string, std::string>& files, const wchar_t* path,
                  const tmmath::matrix4r& projection, const char* name)
{
    iotest::Released<PictureFolder> folder{new PictureFolder};
    folder->files = files;
    boost::intrusive_ptr<CSurfaceManager> surfaces(new CSurfaceManager(folder.get()));
    surfaces->addLoader(new SurfaceLoader::CSurfaceLoaderTGA);
    ModelLibrary library(folder.get(), tmmath::SpaceUnit(1.0f), surfaces.get());
    const float placement[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 0, 1};
    const auto instance = library.getModelInstance(path, placement);
    if (!instance)
        return QStringLiteral("the model was not placed");

    CRenderTree textures{static_cast<ISurfacePresenter*>(nullptr), false};
    CSpecialRenderNodeList phase;
    SRenderTreeContext context;
    context.renderList = &phase;
    context.renderTree = &textures;
    const float everywhere[4] = {-1000, -1000, 1000, 1000};
    std::copy(everywhere, everywhere + 4, context.visibleRect);
    instance->constructRenderTree(context);

    CBRFrameBufferARGBD frame(48, 48);
    CBRRenderContext software(true);
    software.beginFrame(&frame, projection, tmmath::IdentityMatrix, 1);
    phase.forEach([&software](ISpecialRenderNode& node) { node.drawSoftware(software); });

    const QString folderPath = QStringLiteral(QZ_TEST_SOURCE_DIR "/tests/engine/models/golden/") + name;
    return rendertest::compareImageFile(rendertest::planeImage(frame), folderPath + "/expected.png",
                                        QCoreApplication::applicationDirPath() + "/" + name + "/out");
}

QString DrawHouse(const tmmath::matrix4r& projection, const char* name)
{
    return DrawModel({{"models/house.dae", collada_writer::write(collada_writer::house())}}, L"models/house.dae",
                     projection, name);
}

} // namespace model_pictures_test

using namespace model_pictures_test;

// From above: the roof filled in the material's colour, under the outline of walls and roof.
TEST(ModelPictures, HouseFromAbove)
{
    // (0, 0)-(12, 12) onto the clip square, heights 0 to 10 into the depth range.
    tmmath::matrix4r projection = tmmath::IdentityMatrix;
    projection[0] = projection[5] = 2.0f / 12.0f;
    projection[10] = -0.1f;
    projection[12] = projection[13] = -1.0f;
    const QString message = DrawHouse(projection, "house_from_above");
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
}

// Seen from the south, tilted by 60 degrees: the front wall and the roof, nearer faces over
// farther ones, the faces turned away left out.
TEST(ModelPictures, HouseTiltedFromTheSouth)
{
    const float c = 0.5f, s = 0.8660254f, fit = 2.0f / 15.0f;
    tmmath::matrix4r projection = tmmath::IdentityMatrix;
    projection[0] = 2.0f / 12.0f;
    projection[12] = -1.0f;
    projection[5] = c * fit;
    projection[9] = s * fit;
    projection[13] = -1.0f;
    // Nearer (further south, higher) is smaller.
    projection[6] = 0.1f * s;
    projection[10] = -0.1f * c;
    projection[14] = -0.25f;
    const QString message = DrawHouse(projection, "house_tilted");
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
}

// The facade from the south: the wall in the material's white scaled by its greyscale texture,
// four dark windows on the light wall, under the dark outline of its edges.
TEST(ModelPictures, TexturedFacadeFromTheFront)
{
    // x from 0 to 12 across, z from -3 to 9 up (the frame's rows run down; the wall stands at
    // y = 2 after the placement).
    tmmath::matrix4r projection{};
    projection[0] = 2.0f / 12.0f;
    projection[12] = -1.0f;
    projection[9] = -2.0f / 12.0f;
    projection[13] = 0.5f;
    projection[6] = -0.01f;
    projection[15] = 1.0f;
    const QString message = DrawModel({{"models/facade.dae", collada_writer::write(collada_writer::texturedFacade())},
                                       {"models/facade.tga", collada_writer::facadeTexture()}},
                                      L"models/facade.dae", projection, "facade_front");
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
}
