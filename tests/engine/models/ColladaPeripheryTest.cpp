#include "ColladaTestSupport.h"

#include "engine/models/CModelScene.h"
#include "tools/collada_writer/collada_writer.h"

#include <gtest/gtest.h>

#include <string>

using modeltest::ElementReader;
using namespace tme::tmrender::collada;

TEST(ColladaAnimations, SourcesSamplersChannelsAndNesting)
{
    ElementReader xml("<animation id='a'><source id='s1'/><source id='s2'/><sampler><input semantic='INPUT'></input>"
                      "<input semantic='OUTPUT' source='#s2'/><extra/></sampler>"
                      "<animation><animation><channel source='#c' target='t'/></animation></animation>"
                      "<channel source='#walk-sampler' target='Bone01/transform'></channel><extra/><sampler/></animation><after/>");
    auto animation = xml.read<CColladaAnimation>();
    EXPECT_EQ(animation->sources.size(), 2u);
    ASSERT_EQ(animation->samplers.size(), 2u);
    EXPECT_EQ(animation->samplers[0]->inputs.size(), 2u);
    EXPECT_EQ(animation->samplers[0]->inputs[1]->semantic, CColladaInput::Output);
    ASSERT_EQ(animation->channels.size(), 1u);
    EXPECT_STREQ(animation->channels[0].source.c_str(), "walk-sampler");
    EXPECT_STREQ(animation->channels[0].target.c_str(), "Bone01/transform");
    EXPECT_EQ(animation->extras.size(), 1u);
    ASSERT_EQ(animation->animations.size(), 1u);
    EXPECT_EQ(animation->animations[0]->animations.at(0)->channels.size(), 1u);
    EXPECT_EQ(xml.next(), "1:after");

    ElementReader clip("<animation_clip start='1.5'><instance_animation url='#a1'/><instance_animation url='#a2'/></animation_clip>");
    auto read = clip.read<CColladaAnimationClip>();
    EXPECT_EQ(read->start, 1.5f);
    EXPECT_EQ(read->end, 0.0f);
    ASSERT_EQ(read->instances.size(), 2u);
    EXPECT_STREQ(read->instances[1]->url.c_str(), "a2");
    EXPECT_EQ(read->instances[1]->target, nullptr);
}

TEST(ColladaCameras, OpticsWhereverTheyStand)
{
    struct Case
    {
        const char* common;
        std::int32_t projection;
        float x, y, aspect, zNear, zFar;
        const char* xSid;
    };
    const Case cases[] = {
        {"<perspective><xfov sid='xfov'>45</xfov><aspect_ratio>1.5</aspect_ratio><znear>0.1</znear><zfar>1000</zfar>"
         "</perspective>", 0, 45, 0, 1.5f, 0.1f, 1000, "xfov"},
        {"<orthographic><xmag>2</xmag><ymag>3</ymag></orthographic>", 1, 2, 3, 0, 0, 0, ""},
        {"<znear>4</znear>", 0, 0, 0, 0, 4, 0, ""},
        {"<perspective><xfov>45</xfov></perspective><orthographic><xmag>2</xmag></orthographic>", 1, 2, 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        ElementReader xml(std::string("<camera><optics><technique_common>") + c.common +
                          "</technique_common></optics><optics/><imager><technique_common><x/></technique_common>"
                          "<technique profile='p'/></imager></camera>");
        auto camera = xml.read<CColladaCamera>();
        ASSERT_TRUE(camera->optics) << c.common;
        const auto& optics = *camera->optics;
        EXPECT_EQ(optics.projection, c.projection) << c.common;
        EXPECT_FLOAT_EQ(optics.x.value, c.x) << c.common;
        EXPECT_FLOAT_EQ(optics.y.value, c.y) << c.common;
        EXPECT_FLOAT_EQ(optics.aspectRatio.value, c.aspect) << c.common;
        EXPECT_FLOAT_EQ(optics.zNear.value, c.zNear) << c.common;
        EXPECT_FLOAT_EQ(optics.zFar.value, c.zFar) << c.common;
        EXPECT_STREQ(optics.x.sid.c_str(), c.xSid) << c.common;
        EXPECT_EQ(camera->imager->techniques.size(), 1u);
    }
}

TEST(ColladaLights, KindColourAndFirstParameters)
{
    ElementReader point("<light><technique_common><point><color>1 0.5 0</color><constant_attenuation>1</constant_attenuation>"
                        "<other><falloff_angle>9</falloff_angle></other></point></technique_common></light>");
    auto light = point.read<CColladaLight>();
    EXPECT_EQ(light->kind, 2);
    EXPECT_EQ(light->color.count, 3u);
    EXPECT_FLOAT_EQ(light->color.values[1], 0.5f);
    ASSERT_TRUE(light->constantAttenuation);
    EXPECT_EQ(light->constantAttenuation->value, 1.0f);
    EXPECT_FALSE(light->falloffAngle); // inside a skipped element
    EXPECT_FALSE(light->linearAttenuation);

    ElementReader spot("<light><technique_common><spot><falloff_angle>30</falloff_angle><falloff_angle>60</falloff_angle>"
                       "</spot><ambient/></technique_common><technique profile='x'/></light>");
    auto second = spot.read<CColladaLight>();
    EXPECT_EQ(second->kind, 0); // the last kind element
    EXPECT_EQ(second->falloffAngle->value, 30.0f);
    EXPECT_EQ(second->techniques.size(), 1u);
}

TEST(ColladaControllers, SkinsAndMorphsAreRecognisedOnly)
{
    ElementReader xml("<controller><skin id='first'><bind_shape_matrix>1</bind_shape_matrix><source/><extra/></skin>"
                      "<skin id='second'/><morph id='m'/></controller>");
    auto controller = xml.read<CColladaController>();
    ASSERT_TRUE(controller->skin);
    EXPECT_STREQ(controller->skin->id.c_str(), "first");
    EXPECT_EQ(controller->skin->extras.size(), 1u);
    EXPECT_TRUE(controller->morph);
}

TEST(ColladaPeripheryDocuments, LibrariesWithoutGeometryChangeNothing)
{
    const std::string plain = collada_writer::write(collada_writer::house());
    collada_writer::Document document = collada_writer::house();
    document.extraLibraries =
        "<library_animations><animation><channel source='#s' target='house/translate'/></animation></library_animations>"
        "<library_animation_clips/><library_cameras><camera><optics/></camera></library_cameras>"
        "<library_lights><light><technique_common><directional/></technique_common></light></library_lights>"
        "<library_controllers><controller><skin/></controller></library_controllers>"
        "<library_force_fields><force_field><technique profile='p'/><extra/></force_field></library_force_fields>";
    const tmmath::SpaceUnit unit(1.0f);
    tme::tmrender::ColladaModelLoader loader(nullptr, unit, nullptr);
    const auto load = [&loader](const std::string& text) {
        iotest::Released<tme::tml::IReadFile> file{iotest::MemoryFile(text)};
        return boost::intrusive_ptr<tme::tmrender::CModelScene>(loader.load(file.get(), true));
    };
    const auto without = load(plain);
    const auto with = load(collada_writer::write(document));
    EXPECT_EQ(with->meshList.size(), without->meshList.size());
    EXPECT_EQ(with->children.size(), without->children.size());
    EXPECT_EQ(with->materials.size(), without->materials.size());
}
