#include "ColladaTestSupport.h"

#include "engine/models/CModelMesh.h"
#include "engine/models/CModelPrimitive.h"
#include "engine/models/CModelScene.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/ISurfaceManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using modeltest::ElementReader;
using namespace tme::tmrender;
using namespace tme::tmrender::collada;

namespace {

// Images by name; records every load asked of it.
class FakeImages : public ISurfaceManager
{
public:
    std::vector<std::string> existing;
    std::vector<std::pair<std::string, unsigned>> loads;

    tme::tml::IFileSystemMinimal* getFileSystem() override { return nullptr; }
    void setFileSystem(tme::tml::IFileSystemMinimal*) override {}
    ISurfaceManager* clone() override { return nullptr; }
    ISurfaceManager* cloneWithFileSystem(tme::tml::IFileSystemMinimal*) override { return nullptr; }
    void addLoader(ISurfaceLoader*) override {}
    void setCache(ISurfaceCache*) override {}
    ISurface* loadSurface(const tme::tml::path& name, unsigned format) override
    {
        loads.emplace_back(name.c_str(), format);
        for (const std::string& image : existing)
            if (image == name.c_str())
                return new CSysMemSurface(format, tmmath::vector2i{1, 1}, 0u);
        return nullptr;
    }
    ISurface* loadSurfaceFromFile(tme::tml::IReadFile*, unsigned) override { return nullptr; }
};

// A model read from `body` (inside COLLADA) with `images` as its image loader.
boost::intrusive_ptr<CModelScene> Evaluate(const std::string& body, ISurfaceManager* images = nullptr)
{
    ElementReader xml("<COLLADA>" + body + "</COLLADA>");
    CColladaRoot root(images, nullptr);
    root.read(xml.reader());
    return boost::intrusive_ptr<CModelScene>(root.evaluate(true));
}

std::string Effect(const std::string& id, const std::string& content)
{
    return "<effect id='" + id + "'>" + content + "</effect>";
}

std::string Common(const std::string& params, const std::string& shading)
{
    return "<profile_COMMON>" + params + "<technique sid='t'>" + shading + "</technique></profile_COMMON>";
}

std::string Materials(const std::string& effects, const std::string& materials, const std::string& images = "")
{
    return (images.empty() ? "" : "<library_images>" + images + "</library_images>") + "<library_effects>" + effects +
           "</library_effects><library_materials>" + materials + "</library_materials>";
}

std::string Material(const std::string& name, const std::string& effect)
{
    return "<material id='" + name + "-id' name='" + name + "'><instance_effect url='#" + effect + "'/></material>";
}

std::vector<std::uint32_t> Colours(const CModelMaterial& material)
{
    return std::vector<std::uint32_t>(material.colors->data, material.colors->data + material.colors->count);
}

std::vector<std::string> SurfaceNames(const CModelMaterial& material)
{
    std::vector<std::string> names;
    for (const auto& entry : material.surfaces.entries)
        names.push_back(entry.name + (entry.surface ? "" : "(null)"));
    return names;
}

const std::string kSurfaceParam = "<newparam sid='surf'><surface type='2D'><init_from>img1</init_from></surface></newparam>";
const std::string kSamplerParam = "<newparam sid='samp'><sampler2D><source>surf</source></sampler2D></newparam>";

} // namespace

TEST(ColladaImages, SourcesSurfacesAndRefusedNames)
{
    ElementReader both("<image id='i' width='4'><init_from>a.tga</init_from><data>00</data></image>");
    auto image = both.read<CColladaImage>();
    EXPECT_STREQ(image->source.c_str(), "a.tga");
    EXPECT_TRUE(image->sourceIsFile);
    EXPECT_EQ(image->width, 4);

    ElementReader emptyFirst("<image><init_from></init_from><data>00</data></image>");
    auto inline_ = emptyFirst.read<CColladaImage>();
    EXPECT_STREQ(inline_->source.c_str(), "00");
    EXPECT_FALSE(inline_->sourceIsFile);

    boost::intrusive_ptr<FakeImages> images(new FakeImages);
    images->existing = {"a.tga", "sub/b.tga"};
    EXPECT_EQ(inline_->getSurface(images.get()), nullptr); // inline data never loads
    EXPECT_TRUE(images->loads.empty());
    ASSERT_NE(image->getSurface(images.get()), nullptr);
    image->getSurface(images.get());
    EXPECT_EQ(images->loads, (std::vector<std::pair<std::string, unsigned>>{{"a.tga", 9u}})); // loaded once

    ElementReader missing("<image><init_from>c.tga</init_from></image>");
    auto absent = missing.read<CColladaImage>();
    absent->getSurface(images.get());
    absent->getSurface(images.get());
    EXPECT_EQ(images->loads.size(), 3u); // a failed load is tried again

    const std::pair<const char*, bool> names[] = {
        {"a.tga", true},           {"sub/b.tga", true},   {"..x/b.tga", true},      {"/etc/passwd", false},
        {"\\share\\a.tga", false}, {"../a.tga", false},   {"sub/../../a.tga", false}, {"sub\\..\\a.tga", false},
        {"file:///a.tga", false},  {"http://h/a", false}, {"C:a.tga", false},        {"", false},
        {"..", false}};
    for (const auto& c : names)
        EXPECT_EQ(isRelativeImageName(c.first), c.second) << c.first;
}

TEST(ColladaImages, SurfacesSamplersAndAnnotations)
{
    ElementReader cube("<surface type='CUBE'><init_cube><all ref='x'/></init_cube><init_from face='NEGATIVE_Y'>i</init_from>"
                       "<format_hint><channels>RGBA</channels><range>FLOAT</range></format_hint><size>4 5</size></surface>");
    auto surface = cube.read<CColladaSurface>();
    EXPECT_EQ(surface->type, 4);
    ASSERT_TRUE(surface->initialization);
    EXPECT_EQ(surface->initialization->kind, CColladaSurface::CInitialization::Cube);
    EXPECT_EQ(surface->formatHint->channels, 0);
    EXPECT_EQ(surface->formatHint->range, 4);
    EXPECT_EQ(surface->size[1], 5u);

    const std::pair<const char*, std::int32_t> faces[] = {
        {"", 0}, {" face='POSITIVE_X'", 0}, {" face='NEGATIVE_X'", 1}, {" face='NEGATIVE_Z'", 5}, {" face='up'", 0}};
    for (const auto& c : faces) {
        ElementReader xml(std::string("<init_from") + c.first + ">img</init_from>");
        auto init = xml.read<CColladaSurface::CInitialization>(std::int32_t(CColladaSurface::CInitialization::From));
        EXPECT_EQ(init->face, c.second) << c.first;
        EXPECT_STREQ(init->reference.c_str(), "img");
    }

    ElementReader samplerText("<sampler2D><source>s</source><wrap_p>MIRROR</wrap_p><wrap_s>WRAP</wrap_s>"
                              "<minfilter>LINEAR_MIPMAP_LINEAR</minfilter><border_color>0.1 0.2 0.3</border_color>"
                              "<border_color>0.9</border_color></sampler2D>");
    auto sampler = samplerText.read<CColladaSampler>(1);
    EXPECT_EQ(sampler->wrapP, 1);
    EXPECT_EQ(sampler->wrapS, 0);
    EXPECT_EQ(sampler->wrapT, 0);
    EXPECT_EQ(sampler->minFilter, 6);
    EXPECT_EQ(sampler->mipmapMaxLevel, 255u);
    // The second border colour writes over the first one's storage.
    EXPECT_FLOAT_EQ(sampler->borderColor[0], 0.9f);
    EXPECT_FLOAT_EQ(sampler->borderColor[1], 0.2f);
    EXPECT_FLOAT_EQ(sampler->borderColor[2], 0.3f);

    ElementReader annotateText("<annotate name='a'><float3x3>1 2 3 4 5 6 7 8 9</float3x3><int>4</int></annotate>");
    auto annotate = annotateText.read<CColladaAnnotate>();
    EXPECT_EQ(annotate->type, 6);
    EXPECT_EQ(annotate->count, 9u);
    EXPECT_TRUE(annotate->ints.empty());
}

TEST(ColladaParameters, ValuesByTheirElementNames)
{
    struct Case
    {
        std::string content;
        std::int32_t type;
        std::int32_t count;
        std::string text;
    };
    const Case cases[] = {
        {"<float3>1 2</float3>", 3, 2, ""},
        {"<float>1</float><int>2</int>", 1, 1, ""},
        {"<asset><title>x</title></asset>", 0, 1, "x"},
        {"<bool2>true 0</bool2>", 12, 2, ""},
        {"<enum>LINEAR</enum>", 18, 1, "LINEAR"},
        {"<connect_param ref='a'/>", 17, 1, ""},
        {"<float4x4>1 0</float4x4>", 0, 1, "1 0"},
        {"<semantic>DIFFUSE_TEX</semantic><sampler2D><source>s</source></sampler2D>", 6, 1, ""},
        {"<surface/>", 5, 1, ""},
    };
    for (const Case& c : cases) {
        ElementReader xml("<newparam sid='p'>" + c.content + "</newparam><after/>");
        auto param = xml.read<CColladaNewParamFx>();
        EXPECT_EQ(param->value.type, c.type) << c.content;
        EXPECT_EQ(param->value.count, c.count) << c.content;
        EXPECT_STREQ(param->value.text.c_str(), c.text.c_str()) << c.content;
        EXPECT_EQ(xml.next(), "1:after") << c.content;
    }
    ElementReader sampler("<newparam sid='p'><semantic>DIFFUSE_TEX</semantic><sampler2D/></newparam>");
    auto declared = sampler.read<CColladaNewParamFx>();
    EXPECT_STREQ(declared->semantic.c_str(), "DIFFUSE_TEX");
    ASSERT_NE(declared->value.sampler(), nullptr);
    EXPECT_EQ(declared->value.sampler()->kind, 1);
    EXPECT_EQ(declared->value.bools.size(), 0u);

    ElementReader composite("<newparam><usertype source='s'><array length='2'><float>1</float><array><int>3</int></array>"
                            "</array><setparam ref='#p'><float>2</float></setparam><enum>E</enum></usertype></newparam>");
    auto param = composite.read<CColladaNewParamFx>();
    const auto* userType = static_cast<CColladaUserTypeFx*>(param->value.element.get());
    ASSERT_EQ(userType->values.size(), 2u);
    EXPECT_EQ(userType->values[0].type, SParamValue::Array);
    EXPECT_EQ(userType->values[1].type, SParamValue::Enum);
    ASSERT_EQ(userType->setParams.size(), 1u);
    EXPECT_STREQ(userType->setParams[0]->ref.c_str(), "#p");
    const auto* array = static_cast<CColladaArrayFx*>(userType->values[0].element.get());
    EXPECT_EQ(array->length, 2);
    EXPECT_EQ(array->values.size(), 1u);
    EXPECT_EQ(array->arrays.size(), 1u);
}

TEST(ColladaShading, ProfilesTechniquesAndChannels)
{
    ElementReader xml(
        "<profile_COMMON platform='PC'><code>a</code><code>b</code><include sid='i' url='#lib'/><include url='lib2'/>"
        "<technique sid='t'><phong><diffuse><texture texture='tex1' texcoord='UV0'/></diffuse><diffuse><color>0 0 0 0</color></diffuse>"
        "<ambient><color>0.5 0.25 0</color></ambient><specular/><transparent opaque='RGB_ZERO'><color>1 0 0 1</color></transparent>"
        "<shininess><param ref='#shine'/></shininess><index_of_refraction><float>2</float></index_of_refraction>"
        "<refraction><float>1.5</float></refraction><emission><texture texture='t' texcoord='c'/><texture texture='u'/></emission>"
        "</phong><blinn><diffuse/></blinn></technique><technique sid='second'/></profile_COMMON>");
    auto profile = xml.read<CColladaProfileFx>(0);
    EXPECT_STREQ(profile->platform.c_str(), "PC");
    EXPECT_STREQ(profile->code.c_str(), "b");
    ASSERT_EQ(profile->includes.size(), 2u);
    EXPECT_STREQ(profile->includes[0].url.c_str(), "lib");
    EXPECT_STREQ(profile->includes[1].url.c_str(), "lib2");
    ASSERT_EQ(profile->techniques.size(), 2u);
    EXPECT_FALSE(profile->techniques[1]->shadingModel);
    const CColladaColorFx& phong = *profile->techniques[0]->shadingModel;
    EXPECT_EQ(phong.model, CColladaColorFx::Phong);
    EXPECT_STREQ(phong.diffuse->texture.c_str(), "tex1");
    EXPECT_STREQ(phong.diffuse->texcoord.c_str(), "UV0");
    EXPECT_EQ(std::vector<float>(phong.diffuse->color, phong.diffuse->color + 4), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(std::vector<float>(phong.ambient->color, phong.ambient->color + 4), (std::vector<float>{0.5f, 0.25f, 0, 1}));
    EXPECT_STREQ(phong.ambient->texture.c_str(), "0");
    EXPECT_STREQ(phong.specular->texture.c_str(), "0");
    EXPECT_STREQ(phong.transparent->opaque.c_str(), "RGB_ZERO");
    EXPECT_EQ(phong.transparent->color[1], 0.0f);
    EXPECT_EQ(phong.shininess->value, 0.0f);
    EXPECT_STREQ(phong.shininess->param.c_str(), "shine");
    EXPECT_EQ(phong.refraction->value, 1.5f);
    EXPECT_STREQ(phong.emission->texture.c_str(), "u");
    EXPECT_STREQ(phong.emission->texcoord.c_str(), ""); // a texture without texcoord empties it
}

TEST(ColladaInstances, BindingsAreKeptAsWritten)
{
    ElementReader xml("<instance_geometry url='#g'><bind_material><param sid='p'/><technique_common><param sid='q'/>"
                      "<instance_material symbol='mat1' target='#Material-fx'><bind semantic='s' target='#Material-fx'/>"
                      "<bind_vertex_input semantic='UV' input_semantic='TEXCOORD'/><bind_vertex_input input_set='2'/>"
                      "</instance_material></technique_common></bind_material><bind_material><param/></bind_material>"
                      "</instance_geometry>");
    auto geometry = xml.read<CColladaInstanceGeometry>();
    ASSERT_TRUE(geometry->bindMaterial);
    ASSERT_EQ(geometry->bindMaterial->params.size(), 1u); // the one inside technique_common is skipped
    EXPECT_STREQ(geometry->bindMaterial->params[0].sid.c_str(), "p");
    const CColladaInstanceMaterial& material = *geometry->bindMaterial->instanceMaterials.at(0);
    EXPECT_STREQ(material.symbol.c_str(), "mat1");
    EXPECT_STREQ(material.materialTarget.c_str(), "Material-fx");
    EXPECT_STREQ(material.binds.at(0).target.c_str(), "#Material-fx");
    ASSERT_EQ(material.vertexInputBinds.size(), 2u);
    EXPECT_EQ(material.vertexInputBinds[0].inputSet, 0);
    EXPECT_EQ(material.vertexInputBinds[1].inputSet, 2);

    ElementReader controller("<instance_controller><skeleton>#root</skeleton><skeleton></skeleton><skeleton>#hip</skeleton>"
                             "</instance_controller>");
    auto skin = controller.read<CColladaInstanceController>();
    ASSERT_EQ(skin->skeletons.size(), 2u);
    EXPECT_STREQ(skin->skeletons[1].c_str(), "#hip");

    ElementReader effect("<instance_effect url='#fx'><technique_hint profile='GLSL'/><setparam ref='p'><float>1</float></setparam>"
                         "</instance_effect>");
    auto instance = effect.read<CColladaInstanceEffect>();
    EXPECT_STREQ(instance->techniqueHints.at(0)->profile.c_str(), "GLSL");
    EXPECT_STREQ(instance->techniqueHints.at(0)->platform.c_str(), "");
    EXPECT_EQ(instance->parameters.size(), 1u);
}

TEST(ColladaMaterials, ColoursFromTheFirstCommonProfile)
{
    struct Case
    {
        std::string effect;
        std::vector<std::uint32_t> colours;
    };
    const Case cases[] = {
        {Common("", "<lambert><diffuse><color>1 0 0 0.5</color></diffuse></lambert>"), {0x7F7F0000u}},
        {Common("", "<blinn><diffuse><color>0.2 0.4 0.6 1</color></diffuse><ambient><color>1 1 1 1</color></ambient></blinn>"),
         {0xFF336699u, 0xFFFFFFFFu}},
        {"<profile_GLSL/>" + Common("", "<constant><diffuse><color>0 0 1 1</color></diffuse></constant>"), {0xFF0000FFu}},
        {"<profile_CG/>", {0xFF000000u}},
        {Common("", "<phong><ambient><color>1 1 1 1</color></ambient></phong>"), {0xFF000000u}},
        {Common("", "<phong><diffuse><texture texture='nothing'/></diffuse></phong>"), {0xFFFFFFFFu}},
        {Common("", "<phong><diffuse><color>1.5 -1 1e39 1</color></diffuse></phong>"), {0xFF7E0000u}},
    };
    for (const Case& c : cases) {
        const auto model = Evaluate(Materials(Effect("fx", c.effect), Material("m", "fx")));
        ASSERT_EQ(model->materials.size(), 1u);
        EXPECT_EQ(Colours(*model->materials[0]), c.colours) << c.effect;
    }
    const auto defaults = Evaluate(Materials("", "<material/><material name='x'><instance_effect url='#none'/></material>"));
    ASSERT_EQ(defaults->materials.size(), 2u);
    EXPECT_EQ(defaults->materials[0]->name, "");
    EXPECT_EQ(Colours(*defaults->materials[1]), (std::vector<std::uint32_t>{0xFF000000u}));
}

TEST(ColladaMaterials, DiffuseTexturesFindTheirSurface)
{
    struct Case
    {
        std::string params;
        std::string texture;
        std::vector<std::string> surfaces;
    };
    const Case cases[] = {
        {kSurfaceParam + kSamplerParam, "samp", {"samp"}},         // sampler → surface → image
        {"", "img1", {"img1"}},                                    // the image directly
        {kSurfaceParam + "<newparam sid='surf2'><surface><init_from>img2</init_from></surface></newparam>", "surf",
         {"surf", "surf2"}},                                       // a surface parameter keeps them all
        {kSurfaceParam, "i", {"surf"}},                            // one character: no texture
        {"<newparam sid='s'><surface><init_as_null/></surface></newparam>", "x1", {}},
        {"<newparam sid='s'><surface><init_from>missing</init_from></surface></newparam>", "x1", {}},
        {"<newparam sid='samp'><sampler2D><source>none</source></sampler2D></newparam>", "samp", {"samp(null)"}},
        {"<newparam sid='samp'><samplerCUBE><source>surf</source></samplerCUBE></newparam>" + kSurfaceParam, "samp", {"surf"}},
        {"<newparam sid='samp'><sampler2D/></newparam>", "samp", {}},
    };
    const std::string images = "<image id='img1'><init_from>img1.tga</init_from></image>"
                               "<image id='img2'><init_from>img2.tga</init_from></image>"
                               "<image id='missing'><init_from>gone.tga</init_from></image>";
    for (const Case& c : cases) {
        boost::intrusive_ptr<FakeImages> loader(new FakeImages);
        loader->existing = {"img1.tga", "img2.tga"};
        const std::string effect =
            Effect("fx", Common(c.params, "<phong><diffuse><texture texture='" + c.texture + "'/></diffuse></phong>"));
        const auto model = Evaluate(Materials(effect, Material("m", "fx"), images), loader.get());
        EXPECT_EQ(SurfaceNames(*model->materials[0]), c.surfaces) << c.params << " " << c.texture;
    }

    // Two materials of one effect: the same surfaces, loaded once; no image library: no texture.
    boost::intrusive_ptr<FakeImages> loader(new FakeImages);
    loader->existing = {"img1.tga"};
    const std::string effect = Effect("fx", Common(kSurfaceParam + kSamplerParam,
                                                   "<phong><diffuse><texture texture='samp'/></diffuse></phong>"));
    const auto twice = Evaluate(Materials(effect, Material("a", "fx") + Material("b", "fx"), images), loader.get());
    ASSERT_EQ(twice->materials.size(), 2u);
    EXPECT_EQ(twice->materials[0]->surfaces.entries.at(0).surface, twice->materials[1]->surfaces.entries.at(0).surface);
    EXPECT_EQ(loader->loads.size(), 1u);
    const auto noImages = Evaluate(Materials(effect, Material("a", "fx")), loader.get());
    EXPECT_EQ(SurfaceNames(*noImages->materials[0]), (std::vector<std::string>{"samp(null)"}));
}

TEST(ColladaMaterials, PrimitivesFindMaterialsByName)
{
    const std::string geometry =
        "<library_geometries><geometry id='g'><mesh><source id='p'><float_array count='9'>0 0 0 1 0 0 0 1 0</float_array>"
        "<technique_common><accessor stride='3'/></technique_common></source><vertices id='v'>"
        "<input semantic='POSITION' source='#p'/></vertices><triangles material='m1'><input semantic='VERTEX' source='#v'/>"
        "<p>0 1 2</p></triangles><triangles material='m1-id'><input semantic='VERTEX' source='#v'/><p>0 1 2</p></triangles>"
        "</mesh></geometry></library_geometries>";
    const auto model = Evaluate(Materials(Effect("fx", Common("", "<lambert><diffuse/></lambert>")), Material("m1", "fx")) +
                                geometry);
    const CModelMesh& mesh = *model->meshList.at(0);
    EXPECT_EQ(mesh.primitives[0]->material, model->materials[0]);
    EXPECT_EQ(mesh.primitives[1]->material, nullptr);
}
