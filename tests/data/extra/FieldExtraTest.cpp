#include "data/extra/field_extra.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace VortData::Extra;

std::vector<std::string> tags_of(const std::vector<boost::shared_ptr<field_extra_category>>& categories)
{
    std::vector<std::string> tags;
    for (const auto& category : categories)
        tags.push_back(category->tag());
    return tags;
}

TEST(FieldExtraParser, ReadsCategoriesAttributesAndTheirLinks)
{
    const auto meta = field_extra_parser::parse(
        "<extra>"
        "<attr tag='wifi' name='Wi-Fi \xd0\x91'><csvar key='k' val='1'/><csvar key='k' val='\xd1\x8f'/>"
        "<qformat val='%1 \xd0\xbc'/><qformat val=''/>"
        "<categories><category tag='late'/><category tag='svc'/><category tag='nowhere'/><category tag='svc'/>"
        "</categories></attr>"
        "<category tag='svc' rub3='12' name='\xd0\xa3\xd1\x81\xd0\xbb\xd1\x83\xd0\xb3\xd0\xb8'/>"
        "<attr tag='plain'/>"
        "<category tag='late' rub3='+7'/>"
        "<category tag=''/>"
        "</extra><extra><category tag='second'/></extra><attr tag='outside'/>");
    ASSERT_TRUE(meta);
    ASSERT_EQ(3u, meta->categories().size());
    EXPECT_EQ(1u, meta->categories().count(""));
    EXPECT_EQ(0u, meta->categories().count("second"));
    const auto& svc = meta->categories().at("svc");
    EXPECT_EQ(12u, svc->rub3());
    EXPECT_EQ(L"\u0423\u0441\u043b\u0443\u0433\u0438", svc->name());
    EXPECT_EQ(7u, meta->categories().at("late")->rub3());
    EXPECT_EQ(0u, meta->categories().at("")->rub3());

    ASSERT_EQ(2u, meta->attributes().size());
    EXPECT_EQ(0u, meta->attributes().count("outside"));
    const auto& wifi = meta->attributes().at("wifi");
    EXPECT_EQ(L"Wi-Fi \u0411", wifi->name());
    EXPECT_EQ(L"%1 \u043c", wifi->qformat());
    ASSERT_EQ(2u, wifi->csvars().size());
    EXPECT_EQ("k", wifi->csvars()[1].first);
    EXPECT_EQ(L"\u044f", wifi->csvars()[1].second);
    // Declared later in the text, listed twice, unknown tag skipped.
    EXPECT_EQ((std::vector<std::string>{"late", "svc", "svc"}), tags_of(wifi->categories()));
    ASSERT_EQ(2u, svc->attributes().size());
    EXPECT_EQ(wifi, svc->attributes()[0]);
    const auto& plain = meta->attributes().at("plain");
    EXPECT_TRUE(plain->name().empty());
    EXPECT_TRUE(plain->qformat().empty());
    EXPECT_TRUE(plain->categories().empty());
}

TEST(FieldExtraParser, FirstDeclarationWinsButLaterAttributesStayInTheirCategories)
{
    const auto meta = field_extra_parser::parse(
        "<extra><category tag='c' rub3='1' name='first'/><category tag='c' rub3='2' name='second'/>"
        "<attr tag='a' name='one'><categories><category tag='c'/></categories></attr>"
        "<attr tag='a' name='two'><categories><category tag='c'/></categories></attr></extra>");
    ASSERT_TRUE(meta);
    const auto& c = meta->categories().at("c");
    EXPECT_EQ(1u, c->rub3());
    EXPECT_EQ(L"first", c->name());
    EXPECT_EQ(L"one", meta->attributes().at("a")->name());
    ASSERT_EQ(2u, c->attributes().size());
    EXPECT_EQ(L"two", c->attributes()[1]->name());
}

TEST(FieldExtraParser, EmptyDescriptions)
{
    for (const char* text : {"", "  ", "<attr tag='a'/>", "<other/>text<!-- c -->"}) {
        const auto meta = field_extra_parser::parse(text);
        ASSERT_TRUE(meta) << text;
        EXPECT_TRUE(meta->attributes().empty()) << text;
        EXPECT_TRUE(meta->categories().empty()) << text;
    }
}

TEST(FieldExtraParser, RejectedTextsGiveNoDescription)
{
    const char* const texts[] = {
        "<extra>",                                                     // not well-formed
        "<extra></extr>",
        "<extra><category rub3='1'/></extra>",                         // category without tag
        "<extra><attr name='x'/></extra>",                             // attribute without tag
        "<extra><attr tag='a'><csvar key='k'/></attr></extra>",        // csvar without val
        "<extra><attr tag='a'><csvar val='v'/></attr></extra>",
        "<extra><attr tag='a'><csvar key='k' val=''/></attr></extra>", // empty val
        "<extra><attr tag='a'><csvar key='' val='v'/></attr></extra>",
        "<extra><attr tag='a'><qformat/></attr></extra>",
        "<extra><attr tag='a'><qformat val=''/><qformat val='x'/></attr></extra>",
        "<extra><attr tag='a'><categories><category/></categories></attr></extra>",
        "<extra><category tag='c' rub3='12abc'/></extra>",             // rub3 not a number
        "<extra><category tag='c' rub3=''/></extra>",
        "<extra><category tag='c' rub3=' 12'/></extra>",
        "<extra><category tag='c' rub3='4294967296'/></extra>",
    };
    for (const char* text : texts)
        EXPECT_FALSE(field_extra_parser::parse(text)) << text;
    EXPECT_FALSE(field_extra_parser::parse(std::string("<extra/>\0<x/>", 13)));
}

TEST(FieldExtraParser, DeepNestingIsRejectedWithoutExhaustingTheStack)
{
    std::string deep;
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    EXPECT_FALSE(field_extra_parser::parse(deep + "<extra/>"));
    std::string shallow;
    for (int i = 0; i < 20; ++i)
        shallow += "<a>";
    for (int i = 0; i < 20; ++i)
        shallow += "</a>";
    EXPECT_TRUE(field_extra_parser::parse(shallow + "<extra><category tag='c'/></extra>"));
}

TEST(FieldExtraParser, ReleasedCategoriesDropOutOfTheAttributeList)
{
    boost::shared_ptr<field_extra_attribute> attribute;
    {
        auto meta = field_extra_parser::parse(
            "<extra><category tag='a'/><category tag='b'/><category tag='c'/>"
            "<attr tag='x'><categories><category tag='a'/><category tag='b'/><category tag='c'/></categories></attr>"
            "</extra>");
        ASSERT_TRUE(meta);
        attribute = meta->attributes().at("x");
        const auto keep_a = meta->categories().at("a");
        const auto keep_c = meta->categories().at("c");
        // The description goes; its categories a and c are still held here.
        meta.reset();
        EXPECT_EQ((std::vector<std::string>{"a", "c"}), tags_of(attribute->categories()));
    }
    EXPECT_TRUE(attribute->categories().empty());
}

} // namespace
