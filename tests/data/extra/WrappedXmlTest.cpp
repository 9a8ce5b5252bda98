#include "data/extra/field_extra.h"
#include "data/extra/field_xfilters_metadata.h"
#include "data/extra/wrapped_xml.h"
#include "data/unicore/exception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using VortData::Extra::xml_nesting_depth;

std::string repeated(const std::string& part, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

// The bound never falls below the depth TinyXML's recursion reaches, whatever hides the markup.
TEST(WrappedXml, NestingBoundFollowsTinyXmlsReading)
{
    const struct
    {
        std::string document;
        std::size_t depth;
    } cases[] = {
        {"<a><b/><c x='1'>t</c></a>", 2},
        {"<a/><b/>", 0},
        {repeated("<a>", 5) + repeated("</a>", 5), 5},
        {"<a x='</a>'>" + repeated("<a>", 3), 4},                   // markup inside a quoted value
        {"<a>\xF0</a><a><a>", 3},                                   // a lead byte takes "</a" along
        {"<a x='\xE0'>'><a><a>", 3},                               // ... and the closing quote
        {"<a><!-- </a> -->" + repeated("<a>", 2), 3},
        {"<a><![CDATA[</a>]]>" + repeated("<a>", 2), 3},
        {"<a><?xml version='>'</a>'?><b>", 2},
        {"<a><!DOCTYPE x><b>", 2},
        {"text <a><a>", 0},                                         // text before the first element ends it
        {"<a x=1><b>", 2},
        {"<a x=1'><b>", 0},                                         // TinyXML stops at the stray quote
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.depth, xml_nesting_depth(c.document.c_str(), 100)) << c.document;
    EXPECT_EQ(11u, xml_nesting_depth(repeated("<a>", 50).c_str(), 10));
}

TEST(WrappedXml, TooDeepTextsAreNotParsed)
{
    const int limit = int(VortData::Extra::max_xml_nesting);   // the wrapper is one level
    const auto nested = [](int depth) { return repeated("<a>", depth) + repeated("</a>", depth); };
    EXPECT_NO_THROW(VortData::Extra::field_xfilters_metadata(nested(limit - 1)));
    EXPECT_THROW(VortData::Extra::field_xfilters_metadata(nested(limit)), unicore::exception);
    EXPECT_TRUE(VortData::Extra::field_extra_parser::parse(nested(limit - 1)));
    EXPECT_FALSE(VortData::Extra::field_extra_parser::parse(nested(limit)));
}

} // namespace
