#include "data/extra/field_extra_attribute_reader.h"
#include "data/unicore/exception.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace VortData::Extra;

// "tag:value" per element ("tag" alone without "v").
class recording_consumer : public field_extra_attribute_consumer
{
public:
    void on_attribute(const std::string& tag) override { seen.push_back(tag); }
    void on_attribute(const std::string& tag, const std::string& value) override { seen.push_back(tag + ":" + value); }
    std::vector<std::string> seen;
};

// "category(tag=value tag=value) ..." of a grouping.
std::string layout(const std::vector<field_extra_group>& groups)
{
    std::string out;
    for (const auto& group : groups) {
        out += group.first->tag() + "(";
        for (const auto& item : group.second)
            out += item.first->tag() + "=" + item.second + " ";
        out += ") ";
    }
    return out;
}

const char* const attribute_description =
    "<extra><category tag='A'/><category tag='B'/>"
    "<attr tag='p'><categories><category tag='A'/></categories></attr>"
    "<attr tag='q'/>"
    "<attr tag='r'><categories><category tag='B'/><category tag='A'/></categories></attr>"
    "</extra>";

TEST(ExtraAttributeReader, ReportsEveryElementInOrder)
{
    recording_consumer consumer;
    parse_attribute_xml("<a/>text<b v='1'><nested v='x'/></b><!-- c --><a v=''/><c v='\xd0\xaf &amp;'/>", consumer);
    EXPECT_EQ((std::vector<std::string>{"a", "b:1", "a:", "c:\xd0\xaf &"}), consumer.seen);
}

TEST(ExtraAttributeReader, MalformedTextNamesTheWrappedDocument)
{
    for (const std::string text : {"<a>", "<a v='1'>", "</x><y>"}) {
        recording_consumer consumer;
        try {
            parse_attribute_xml(text, consumer);
            ADD_FAILURE() << text;
        } catch (const unicore::exception& e) {
            EXPECT_EQ("Error parsing XML: <x>" + text + "</x>", e.what());
        }
    }
}

TEST(ExtraAttributeReader, GroupsByCategoryInOrderOfFirstNeed)
{
    const auto meta = field_extra_parser::parse(attribute_description);
    ASSERT_TRUE(meta);
    const struct
    {
        const char* text;
        const char* groups;
    } cases[] = {
        {"", ""},
        {"<p v='1'/><q/><r v='3'/>", "A(p=1 r=3 ) common(q= ) B(r=3 ) "},
        {"<q/><unknown/><q v='2'/>", "common(q= q=2 ) "},
        {"<r/><p/>", "B(r= ) A(r= p= ) "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.groups, layout(group_attributes(c.text, meta))) << c.text;
    EXPECT_EQ("", layout(group_attributes("<p/><q/>", boost::shared_ptr<field_extra>())));
    EXPECT_THROW(group_attributes("<p/><q>", meta), unicore::exception);
}

TEST(ExtraAttributeReader, CategoryNamedCommonTakesAttributesWithoutCategory)
{
    const auto meta = field_extra_parser::parse(
        "<extra><category tag='common' rub3='5'/>"
        "<attr tag='p'><categories><category tag='common'/></categories></attr><attr tag='q'/></extra>");
    ASSERT_TRUE(meta);
    const auto groups = group_attributes("<q/><p/><q/>", meta);
    // The first q makes the synthetic group; p's own "common" category is another object.
    EXPECT_EQ("common(q= q= ) common(p= ) ", layout(groups));
    EXPECT_EQ(0u, groups[0].first->rub3());
    EXPECT_EQ(5u, groups[1].first->rub3());
    EXPECT_EQ("common(p= q= ) ", layout(group_attributes("<p/><q/>", meta)));
}

} // namespace
