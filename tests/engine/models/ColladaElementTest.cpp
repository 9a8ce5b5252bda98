#include "ColladaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using modeltest::ElementReader;
using namespace tme::tmrender::collada;

TEST(ColladaElements, IdentifiersFallBackFromIdToSidToName)
{
    struct Case
    {
        const char* xml;
        const char* id;
        const char* name;
    };
    const Case cases[] = {
        {"<e name='n'/>", "n", "n"},
        {"<e sid='s' name='n'/>", "s", "n"},
        {"<e id='' sid='s'/>", "s", ""},
        {"<e id='i' sid='s' name='n'/>", "i", "n"},
        {"<e/>", "", ""},
    };
    for (const Case& c : cases) {
        ElementReader xml(c.xml);
        const auto element = xml.read<CColladaElementWithExtra>();
        EXPECT_STREQ(element->id.c_str(), c.id) << c.xml;
        EXPECT_STREQ(element->name.c_str(), c.name) << c.xml;
    }
}

TEST(ColladaElements, KeepTheFirstAssetAndEveryExtraAndSkipTheRestWhole)
{
    ElementReader xml("<e><asset><title>first</title></asset><asset><title>second</title></asset>"
                      "<unknown><e><extra/></e></unknown><extra/><extra type='t'><technique profile='p'>"
                      "<param name='a' type='float'>1</param><param name='b' type='float4x4'>1 0</param>"
                      "<param name='c'>text</param><profile_thing/></technique></extra></e><after/>");
    const auto element = xml.read<CColladaElementWithExtra>();
    ASSERT_TRUE(element->asset);
    EXPECT_STREQ(element->asset->title.c_str(), "first");
    ASSERT_EQ(element->extras.size(), 2u); // the extra inside the unknown child went with it
    EXPECT_STREQ(element->extras[0]->type.c_str(), "");
    EXPECT_TRUE(element->extras[0]->techniques.empty());
    ASSERT_EQ(element->extras[1]->techniques.size(), 1u);
    const CColladaTechnique& technique = *element->extras[1]->techniques[0];
    EXPECT_STREQ(technique.profile.c_str(), "p");
    ASSERT_EQ(technique.params.size(), 3u);
    EXPECT_EQ(technique.params[0].type, SColladaParam::Float);
    EXPECT_STREQ(technique.params[0].value.c_str(), "");
    EXPECT_EQ(technique.params[1].type, SColladaParam::Other);
    EXPECT_STREQ(technique.params[1].value.c_str(), "1 0");
    EXPECT_STREQ(technique.params[2].value.c_str(), "text");
    EXPECT_EQ(xml.next(), "1:after");
}

TEST(ColladaElements, InstanceUrlsDropOneHash)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<i url='#geom1'/>", "geom1"}, {"<i url='geom1'/>", "geom1"}, {"<i url='##a'/>", "#a"}, {"<i/>", ""}};
    for (const auto& c : cases) {
        ElementReader xml(c.first);
        EXPECT_STREQ(xml.read<CColladaInstance>()->url.c_str(), c.second) << c.first;
    }
}

TEST(ColladaAsset, ReadsUnitUpAxisAndContributors)
{
    struct Case
    {
        const char* content;
        float unit;
        std::int32_t upAxis;
    };
    const Case cases[] = {
        {"", 1.0f, SColladaAsset::YUp},
        {"<unit meter='0.0254' name='inch'/>", 0.0254f, SColladaAsset::YUp},
        {"<unit name='inch'/>", 1.0f, SColladaAsset::YUp},
        {"<up_axis>Z_UP</up_axis>", 1.0f, SColladaAsset::ZUp},
        {"<up_axis>X_UP</up_axis>", 1.0f, SColladaAsset::XUp},
        {"<up_axis>Y_UP</up_axis>", 1.0f, SColladaAsset::YUp},
        {"<up_axis>z_up</up_axis>", 1.0f, SColladaAsset::YUp},
        {"<up_axis> Z_UP</up_axis>", 1.0f, SColladaAsset::YUp},
        {"<up_axis>X_UP</up_axis><up_axis>Y_UP</up_axis>", 1.0f, SColladaAsset::XUp},
        {"<wrapper><unit meter='2'/></wrapper>", 2.0f, SColladaAsset::YUp}, // names count anywhere inside
    };
    for (const Case& c : cases) {
        ElementReader xml(std::string("<asset>") + c.content + "</asset><after/>");
        const SColladaAsset asset(xml.reader());
        EXPECT_EQ(asset.unit, c.unit) << c.content;
        EXPECT_EQ(asset.upAxis, c.upAxis) << c.content;
        EXPECT_EQ(xml.next(), "1:after") << c.content;
    }

    ElementReader contributors("<asset><contributor><author>A</author><comments>C</comments></contributor>"
                               "<contributor><author>B</author></contributor><title>T</title></asset>");
    const SColladaAsset asset(contributors.reader());
    EXPECT_STREQ(asset.author.c_str(), "B");
    EXPECT_STREQ(asset.comments.c_str(), "C");
    EXPECT_STREQ(asset.title.c_str(), "T");

    ElementReader empty("<asset/><unit meter='3'/>");
    EXPECT_EQ(SColladaAsset(empty.reader()).unit, 1.0f);
}
