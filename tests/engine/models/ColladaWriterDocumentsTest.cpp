// The writer's whole documents read by the model loader: shading models, encodings, two
// materials, a textured facade, cameras and lights.
#include "ColladaTestSupport.h"

#include "engine/io/IFileSystem.h"
#include "engine/models/CModelMesh.h"
#include "engine/models/CModelPrimitive.h"
#include "engine/models/CModelScene.h"
#include "engine/scene/CSurfaceManager.h"
#include "engine/scene/ISurface.h"
#include "engine/style/CSurfaceLoaderTGA.h"
#include "tools/collada_writer/collada_writer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace tme::tmrender;

namespace writer_documents_test {

using ModelTexts = modeltest::TextFolder;

// The model of `text`, its textures loaded from `folder` (none without one) through the TGA
// loader.
boost::intrusive_ptr<CModelScene> LoadModel(const std::string& text, tme::tml::IFileSystemMinimal* folder = nullptr)
{
    boost::intrusive_ptr<CSurfaceManager> surfaces;
    if (folder) {
        surfaces.reset(new CSurfaceManager(folder));
        surfaces->addLoader(new SurfaceLoader::CSurfaceLoaderTGA);
    }
    const tmmath::SpaceUnit unit(1.0f);
    ColladaModelLoader loader(folder, unit, surfaces.get());
    iotest::Released<tme::tml::IReadFile> file{iotest::MemoryFile(text)};
    return boost::intrusive_ptr<CModelScene>(loader.load(file.get(), true));
}

std::vector<std::uint32_t> ColoursOf(const CModelMaterial& material)
{
    return std::vector<std::uint32_t>(material.colors->data, material.colors->data + material.colors->count);
}

// Per mesh: its primitives' material names and index counts.
std::vector<std::pair<std::string, std::uint32_t>> Faces(const CModelScene& model)
{
    std::vector<std::pair<std::string, std::uint32_t>> faces;
    for (const auto& mesh : model.meshList)
        for (const auto& primitive : mesh->primitives)
            faces.emplace_back(primitive->material ? primitive->material->name : "(none)",
                               primitive->geometry ? primitive->geometry->triangles.count : primitive->indices.count);
    return faces;
}

} // namespace writer_documents_test

using namespace writer_documents_test;

// Diffuse (0.2, 0.4, 0.6, 1) and a white ambient: the three shading models with a diffuse entry
// give both colours; a constant effect has only an emission and converts to opaque black.
TEST(ColladaWriterDocuments, EveryShadingModelConvertsItsDiffuseAndAmbientColours)
{
    const struct
    {
        const char* shading;
        std::vector<std::uint32_t> colours;
    } cases[] = {
        {"constant", {0xFF000000u}},
        {"lambert", {0xFF336699u, 0xFFFFFFFFu}},
        {"blinn", {0xFF336699u, 0xFFFFFFFFu}},
        {"phong", {0xFF336699u, 0xFFFFFFFFu}},
    };
    for (const auto& c : cases) {
        collada_writer::Document document = collada_writer::house();
        collada_writer::Material& walls = document.materials[0];
        walls.shading = c.shading;
        const float diffuse[4] = {0.2f, 0.4f, 0.6f, 1.0f};
        std::copy(diffuse, diffuse + 4, walls.rgba);
        walls.ambient = {1, 1, 1, 1};
        const auto model = LoadModel(collada_writer::write(document));
        ASSERT_EQ(model->materials.size(), 1u) << c.shading;
        EXPECT_EQ(model->materials[0]->name, "walls") << c.shading;
        EXPECT_EQ(ColoursOf(*model->materials[0]), c.colours) << c.shading;
    }
}

// The same house stored in each encoding reads as the UTF-8 one: the narrow reader takes the
// byte-order mark and keeps every character of the ASCII text.
TEST(ColladaWriterDocuments, EveryEncodingReadsAsTheUtf8Document)
{
    const auto plain = LoadModel(collada_writer::write(collada_writer::twoMaterialHouse()));
    ASSERT_EQ(plain->meshList.size(), 2u);
    using collada_writer::Encoding;
    const struct
    {
        Encoding encoding;
        std::size_t bytesPerCharacter;
    } cases[] = {{Encoding::utf8Bom, 1}, {Encoding::utf16le, 2}, {Encoding::utf16be, 2},
                 {Encoding::utf32le, 4}, {Encoding::utf32be, 4}};
    const std::string utf8 = collada_writer::write(collada_writer::twoMaterialHouse());
    for (const auto& c : cases) {
        collada_writer::Document document = collada_writer::twoMaterialHouse();
        document.encoding = c.encoding;
        const std::string bytes = collada_writer::write(document);
        const int encoding = int(c.encoding);
        EXPECT_GE(bytes.size(), utf8.size() * c.bytesPerCharacter) << encoding;
        const auto model = LoadModel(bytes);
        EXPECT_EQ(Faces(*model), Faces(*plain)) << encoding;
        ASSERT_EQ(model->materials.size(), 2u) << encoding;
        for (std::size_t m = 0; m < 2; ++m)
            EXPECT_EQ(ColoursOf(*model->materials[m]), ColoursOf(*plain->materials[m])) << encoding;
        ASSERT_EQ(model->meshList.size(), plain->meshList.size()) << encoding;
        for (std::size_t m = 0; m < model->meshList.size(); ++m) {
            EXPECT_EQ(model->meshList[m]->topZ, plain->meshList[m]->topZ) << encoding;
            EXPECT_EQ(model->meshList[m]->outline.size(), plain->meshList[m]->outline.size()) << encoding;
        }
    }
}

// Walls and roof bind their own materials by name: the roof's faces take the red phong one.
TEST(ColladaWriterDocuments, TheTwoMaterialHouseBindsEachPartToItsMaterial)
{
    const auto model = LoadModel(collada_writer::write(collada_writer::twoMaterialHouse()));
    ASSERT_EQ(model->materials.size(), 2u);
    EXPECT_EQ(model->materials[1]->name, "roof");
    // Diffuse (0.7, 0.2, 0.1) and ambient (0.3, 0.1, 0.05), opaque.
    EXPECT_EQ(ColoursOf(*model->materials[1]), (std::vector<std::uint32_t>{0xFFB23319u, 0xFF4C190Cu}));
    const std::vector<std::pair<std::string, std::uint32_t>> faces{{"walls", 30}, {"roof", 18}};
    EXPECT_EQ(Faces(*model), faces);
}

// The facade's diffuse samples its image through the profile's sampler and surface: the
// material holds the one greyscale surface of the TGA under the sampler's name. Without the file
// the sampler still names an entry, with no surface.
TEST(ColladaWriterDocuments, TheTexturedFacadeLoadsItsGreyscaleImageThroughTheSampler)
{
    iotest::Released<ModelTexts> folder{new ModelTexts};
    folder->files["models/facade.tga"] = collada_writer::facadeTexture();
    const std::string text = collada_writer::write(collada_writer::texturedFacade());
    const auto model = LoadModel(text, folder.get());
    ASSERT_EQ(model->materials.size(), 1u);
    const CModelMaterial& facade = *model->materials[0];
    EXPECT_EQ(ColoursOf(facade), (std::vector<std::uint32_t>{0xFFFFFFFFu, 0xFF3F3F3Fu}));
    ASSERT_EQ(facade.surfaces.entries.size(), 1u);
    EXPECT_EQ(facade.surfaces.entries[0].name, "facade-image-sampler");
    ISurface* surface = facade.surfaces.entries[0].surface.get();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->getSize().x, 16);
    EXPECT_EQ(surface->getSize().y, 16);
    EXPECT_EQ(surface->getBytesPerPixel(), 1u);
    const auto* pixels = static_cast<const std::uint8_t*>(surface->lock());
    const unsigned pitch = surface->getPitch();
    EXPECT_EQ(pixels[4 * pitch + 4], 0x40); // a window
    EXPECT_EQ(pixels[0], 0xE0);             // the wall
    EXPECT_EQ(pixels[8 * pitch + 8], 0xE0);
    surface->unlock();
    EXPECT_EQ(Faces(*model), (std::vector<std::pair<std::string, std::uint32_t>>{{"facade", 6}}));

    iotest::Released<ModelTexts> empty{new ModelTexts};
    const auto untextured = LoadModel(text, empty.get());
    ASSERT_EQ(untextured->materials[0]->surfaces.entries.size(), 1u);
    EXPECT_EQ(untextured->materials[0]->surfaces.entries[0].surface, nullptr);
    // No models folder: no texture is loaded at all, and nothing fails.
    EXPECT_EQ(LoadModel(text)->materials[0]->surfaces.entries.size(), 1u);
}

// Cameras and lights are read into their libraries and instanced by their nodes; the model is
// the house's.
TEST(ColladaWriterDocuments, CamerasAndLightsAreReadAndLeaveTheModelAlone)
{
    const std::string text = collada_writer::write(collada_writer::houseWithCameraAndLight());
    modeltest::ElementReader xml(text);
    collada::CColladaRoot root(nullptr, nullptr);
    root.read(xml.reader());
    ASSERT_TRUE(root.cameras);
    ASSERT_EQ(root.cameras->items.size(), 1u);
    const auto& optics = *root.cameras->items[0]->optics;
    EXPECT_EQ(optics.projection, 0);
    EXPECT_FLOAT_EQ(optics.x.value, 49.1f);
    EXPECT_FLOAT_EQ(optics.zFar.value, 100.0f);
    ASSERT_TRUE(root.lights);
    ASSERT_EQ(root.lights->items.size(), 1u);
    EXPECT_EQ(root.lights->items[0]->kind, 1); // directional
    EXPECT_FLOAT_EQ(root.lights->items[0]->color.values[2], 0.9f);
    const auto& nodes = root.visualScenes->items.at(0)->nodes;
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_STREQ(nodes[1]->cameras.at(0)->url.c_str(), "camera");
    EXPECT_STREQ(nodes[2]->lights.at(0)->url.c_str(), "sun");

    const auto with = LoadModel(text);
    const auto without = LoadModel(collada_writer::write(collada_writer::house()));
    EXPECT_EQ(Faces(*with), Faces(*without));
    EXPECT_EQ(with->materials.size(), without->materials.size());
}
