#include "data/extra/field_xfilters_metadata.h"
#include "data/unicore/exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace VortData::Extra;

std::string failure_of(const std::string& text)
{
    try {
        field_xfilters_metadata meta(text);
    } catch (const unicore::exception& e) {
        return e.what();
    }
    return "";
}

std::vector<std::string> tags_of(const std::vector<boost::shared_ptr<field_xfilters_meta_attribute>>& attributes)
{
    std::vector<std::string> tags;
    for (const auto& attribute : attributes)
        tags.push_back(attribute->tag());
    return tags;
}

TEST(XfiltersMetadata, ReadsCategoriesInSortKeyOrderAndTheirFilters)
{
    const field_xfilters_metadata meta(
        "<filters>"
        "<category sort_key='10' tag='pay' name='\xd0\x9e\xd0\xbf\xd0\xbb\xd0\xb0\xd1\x82\xd0\xb0' op='strict'>"
        "<csvar key='k' val='first'/><csvar key='k' val='second'/>"
        "<attr tag='b1' sort_key='b' name='B one'><hlight attr='x1'/><hlight attr='x2'/></attr>"
        "<attr tag='a1' sort_key='a' name='A' applied_name=''/>"
        "<attr tag='b2' sort_key='b' name='B two' applied_name='\xd0\xaf'><csvar key='c' val='v'/></attr>"
        "</category>"
        "<category sort_key='9'><attr tag='Z9' sort_key='1' name='z'/></category>"
        "<category sort_key='10' op=''><attr tag='q0' sort_key='1' name='q'/></category>"
        "<category sort_key='0' op='any'/>"
        "</filters><filters><category sort_key='x'><attr tag='no' sort_key='1' name='n'/></category></filters>");
    ASSERT_EQ(3u, meta.categories().size());
    const auto& pay = meta.categories()[0];
    EXPECT_EQ("pay", pay->tag());
    EXPECT_EQ(L"\u041e\u043f\u043b\u0430\u0442\u0430", pay->name());
    EXPECT_EQ(1u, pay->op());
    EXPECT_EQ(L"first", pay->csvars().at("k"));
    EXPECT_EQ((std::vector<std::string>{"a1", "b1", "b2"}), tags_of(pay->attributes()));
    EXPECT_EQ("10", meta.categories()[1]->sort_key());
    EXPECT_EQ(0u, meta.categories()[1]->op());
    EXPECT_EQ("9", meta.categories()[2]->sort_key());
    EXPECT_TRUE(meta.categories()[2]->tag().empty());

    EXPECT_EQ(5u, meta.attributes().size());
    EXPECT_EQ(0u, meta.attributes().count("no"));
    const auto& b1 = meta.attributes().at("b1");
    EXPECT_EQ(L"B one", b1->applied_name());
    EXPECT_EQ((std::vector<std::string>{"x1", "x2"}), b1->hlights());
    EXPECT_EQ(pay, b1->category());
    EXPECT_TRUE(meta.attributes().at("a1")->applied_name().empty());
    EXPECT_EQ(L"\u042f", meta.attributes().at("b2")->applied_name());
    EXPECT_EQ(L"v", meta.attributes().at("b2")->csvars().at("c"));
}

TEST(XfiltersMetadata, EmptyDescriptions)
{
    for (const char* text : {"", "<other/>", "<category sort_key='1'><attr tag='ab' sort_key='1' name='n'/></category>"}) {
        const field_xfilters_metadata meta(text);
        EXPECT_TRUE(meta.categories().empty()) << text;
        EXPECT_TRUE(meta.attributes().empty()) << text;
    }
}

TEST(XfiltersMetadata, FaultsInDocumentOrder)
{
    const std::string ok_attr = "<attr tag='ab' sort_key='1' name='n'/>";
    const struct
    {
        std::string text;
        const char* error;
    } cases[] = {
        {"<filters>", "Parse error"},
        {"<filters><category></filters>", "Parse error"},
        {std::string("<filters/>\0", 11), "Parse error"},
        {"<filters><category/></filters>", "Required attribute is missing"},
        {"<filters><category sort_key=''/></filters>", "Required attribute is missing"},
        {"<filters><category sort_key='1' op='Strict'/></filters>", "Unknown category op"},
        {"<filters><category sort_key='1' op='Strict' name='x'><csvar key='k'/></category></filters>",
         "Unknown category op"},
        {"<filters><category sort_key='1'><csvar key='k'/></category></filters>", "Required attribute is missing"},
        {"<filters><category sort_key='1'><attr sort_key='1' name='n'/></category></filters>",
         "Required attribute is missing"},
        {"<filters><category sort_key='1'><attr tag='' sort_key='1' name='n'/></category></filters>",
         "Required attribute is missing"},
        {"<filters><category sort_key='1'><attr tag='a' sort_key='1' name='n'/></category></filters>", "Tag is invalid"},
        {"<filters><category sort_key='1'><attr tag='abc'/></category></filters>", "Tag is invalid"},
        {"<filters><category sort_key='1'><attr tag='a_'/></category></filters>", "Tag is invalid"},
        {"<filters><category sort_key='1'><attr tag='\xd0\xaf'/></category></filters>", "Tag is invalid"},
        {"<filters><category sort_key='1'><attr tag='ab' name='n'/></category></filters>",
         "Required attribute is missing"},
        {"<filters><category sort_key='1'><attr tag='ab' sort_key='1'/></category></filters>",
         "Required attribute is missing"},
        {"<filters><category sort_key='1'><attr tag='ab' sort_key='1' name='n'><hlight/></attr></category></filters>",
         "Required attribute is missing"},
        {"<filters><category sort_key='1'>" + ok_attr + "</category><category sort_key='2'>" + ok_attr +
             "</category></filters>",
         "Duplicate attribute"},
        {"<filters><category sort_key='1'>" + ok_attr + ok_attr + "</category></filters>", "Duplicate attribute"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.error, failure_of(c.text)) << c.text;
}

TEST(XfiltersMetadata, EqualSortKeysKeepDocumentOrder)
{
    const field_xfilters_metadata meta(
        "<filters><category sort_key='10' tag='first'><attr tag='a1' sort_key='1' name='n'/></category>"
        "<category sort_key='9' tag='last'><attr tag='a2' sort_key='1' name='n'/></category>"
        "<category sort_key='10' tag='second'><attr tag='a3' sort_key='1' name='n'/></category></filters>");
    ASSERT_EQ(3u, meta.categories().size());
    EXPECT_EQ("first", meta.categories()[0]->tag());
    EXPECT_EQ("second", meta.categories()[1]->tag());
    EXPECT_EQ("last", meta.categories()[2]->tag());
}

} // namespace
