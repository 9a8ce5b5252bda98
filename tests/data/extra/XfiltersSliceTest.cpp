#include "data/extra/field_xfilters_slice.h"
#include "data/unicore/exception.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace VortData::Extra;

// Category specs: op ("any"/"strict") and the number of filters; tags are drawn from a counter.
struct category_spec
{
    const char* op;
    int filters;
};

std::string tag_of(int n)
{
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    return {digits[n / 62], digits[n % 62]};
}

boost::shared_ptr<field_xfilters_metadata> description(const std::vector<category_spec>& categories)
{
    std::string text = "<filters>";
    int next = 0;
    for (std::size_t c = 0; c < categories.size(); ++c) {
        char key[16];
        std::snprintf(key, sizeof key, "%05zu", c);
        text += std::string("<category sort_key='") + key + "' op='" + categories[c].op + "'>";
        for (int i = 0; i < categories[c].filters; ++i, ++next) {
            std::snprintf(key, sizeof key, "%05d", i);
            text += "<attr tag='" + tag_of(next) + "' sort_key='" + key + "' name='f'/>";
        }
        text += "</category>";
    }
    return boost::make_shared<field_xfilters_metadata>(text + "</filters>");
}

std::string construction_error(const std::vector<category_spec>& categories)
{
    try {
        field_xfilters_slice_factory factory(description(categories));
    } catch (const unicore::exception& e) {
        return e.what();
    }
    return "";
}

TEST(XfiltersSliceIndex, CodesFollowSlotsAndPositions)
{
    // One "any" category of 3, one of 2, then a "strict" one of 2.
    field_xfilters_slice_factory factory(description({{"any", 3}, {"any", 2}, {"strict", 2}}));
    const auto& index = *factory.index();
    EXPECT_EQ(3, index.filter_mask());
    EXPECT_EQ(0xFFFC, index.category_mask());
    const std::vector<unsigned short> expected = {0, 1, 2, 4, 5, 8, 12};
    for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(expected[n], index.tag_code(tag_of(n).c_str())) << n;
        EXPECT_EQ(tag_of(n), index.attribute_by_code(expected[n])->tag());
    }
    EXPECT_EQ(2u, index.tag_code("02trailing ignored"));
    EXPECT_FALSE(index.attribute_by_code(3));
}

TEST(XfiltersSliceIndex, LimitsOfSlotsAndFilters)
{
    EXPECT_EQ("", construction_error({{"any", 2048}}));
    EXPECT_EQ("Too many filters in one category", construction_error({{"any", 2049}}));
    EXPECT_EQ("", construction_error({{"strict", 2049}}));
    // Stride 2048: 31 slots fit, a 32nd does not.
    EXPECT_EQ("", construction_error({{"any", 1025}, {"strict", 30}}));
    EXPECT_EQ("Too many categories", construction_error({{"any", 1025}, {"strict", 31}}));
    // With stride 2 the 32767 slots need more distinct two-character tags than exist.
    EXPECT_EQ("", construction_error({{"strict", 62 * 62}}));
}

TEST(XfiltersSliceIndex, EmptyDescription)
{
    field_xfilters_slice_factory factory(description({}));
    EXPECT_EQ(1, factory.index()->filter_mask());
    EXPECT_TRUE(factory.create("00").empty());
    EXPECT_THROW(field_xfilters_slice("00", factory), unicore::exception);
}

TEST(XfiltersSlice, TextsAndTheirFailures)
{
    field_xfilters_slice_factory factory(description({{"any", 3}}));
    const struct
    {
        const char* text;
        const char* error;   // "" for none
        std::vector<unsigned short> codes;
    } cases[] = {
        {"", "", {}},
        {"020001", "", {0, 1, 2}},
        {"0101", "", {1, 1}},
        {"010", "Invalid xfilters data", {}},
        {"01zz", "Unknown tag", {}},
        {"01\x01", "Invalid xfilters data", {}},
    };
    for (const auto& c : cases) {
        std::string error;
        try {
            EXPECT_EQ(c.codes, field_xfilters_slice(c.text, factory).codes()) << c.text;
        } catch (const unicore::exception& e) {
            error = e.what();
        }
        EXPECT_EQ(c.error, error) << c.text;
        EXPECT_EQ(c.codes, factory.create(c.text).codes()) << c.text;
    }
    EXPECT_TRUE(factory.create(nullptr).empty());
    EXPECT_THROW(factory.index()->tag_code(nullptr), unicore::exception);
    EXPECT_THROW(factory.index()->tag_code("0"), unicore::exception);
}

TEST(XfiltersSlice, MatchesEveryGroupOfTheFilter)
{
    // 00 01 02: "any" category (codes 0 1 2); 03 04: "any" (4 5); 05 06: "strict" (8, 12).
    field_xfilters_slice_factory factory(description({{"any", 3}, {"any", 2}, {"strict", 2}}));
    const struct
    {
        const char* row;
        const char* filter;
        bool matches;
    } cases[] = {
        {"0103", "000103", true},    // B and C against A, B | C
        {"00", "000103", false},     // C's group missing
        {"", "000103", false},
        {"", "", true},
        {"0004", "", true},
        {"0506", "0506", true},      // both strict filters present
        {"05", "0506", false},
        {"06", "0506", false},
        {"020304", "01", false},     // another filter of the same group
        {"0204", "0204", true},
        {"0204", "000204", true},    // alternatives of one group
        {"0203", "0204", false},
        {"0203", "0004", false},
        {"0004", "03", false},
        {"000102030405", "0006", false},
        {"00010206", "0206", true},
        {"04", "0004", false},       // the row's only group is above the filter's first
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.matches, factory.create(c.row).matches(factory.create(c.filter))) << c.row << " / " << c.filter;
}

TEST(XfiltersSlice, CombinationsAndTheirEmptyCases)
{
    field_xfilters_slice_factory factory(description({{"any", 4}}));
    const auto a = factory.create("000102"), b = factory.create("0103"), empty = factory.empty_slice();
    EXPECT_EQ((std::vector<unsigned short>{1}), (a & b).codes());
    EXPECT_EQ((std::vector<unsigned short>{0, 1, 2, 3}), (a | b).codes());
    EXPECT_EQ((std::vector<unsigned short>{0, 2}), (a - b).codes());
    EXPECT_EQ((std::vector<unsigned short>{0, 0, 1}), (factory.create("0000") | factory.create("0100")).codes());

    EXPECT_TRUE((a & empty).empty());
    EXPECT_TRUE((empty & a).empty());
    EXPECT_EQ(a.codes(), (a - empty).codes());
    EXPECT_TRUE((empty - a).empty());
    auto grown = factory.empty_slice();
    grown |= a;
    EXPECT_EQ(&a.codes(), &grown.codes());   // takes a's body, no copy
    EXPECT_EQ(a.codes(), (a | empty).codes());
}

TEST(XfiltersSlice, VisitsTheAttributeOfEveryCode)
{
    field_xfilters_slice_factory factory(description({{"any", 3}}));
    std::string seen;
    factory.create("020002").for_each_attribute(
        [&](const boost::shared_ptr<field_xfilters_meta_attribute>& attribute) { seen += attribute->tag() + " "; });
    EXPECT_EQ("00 02 02 ", seen);

    const boost::function<void(const boost::shared_ptr<field_xfilters_meta_attribute>&)> none;
    EXPECT_NO_THROW(factory.empty_slice().for_each_attribute(none));
    try {
        factory.create("00").for_each_attribute(none);
        ADD_FAILURE() << "an empty callback was called";
    } catch (const boost::bad_function_call& e) {
        EXPECT_STREQ("call to empty boost::function", e.what());
    }
}

} // namespace
