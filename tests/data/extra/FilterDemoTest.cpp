#include "tests/data/tables/base/DatabaseFixture.h"

#include "data/extra/field_extra_attribute_reader.h"
#include "data/extra/field_xfilters_slice.h"
#include "data/tables/directory/tbl_fil.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace VortData;
using namespace VortData::Extra;

// The demo city's descriptions read back, and every filial's texts read against them.
TEST(FilterDemo, FilialTextsReadAgainstTheDescriptions)
{
    const auto base = open_database(demo_data());
    const tbl_fil* fil = base->get_table<tbl_fil>();
    ASSERT_NE(nullptr, fil);

    const auto extra = field_extra_parser::parse(fil->extra_meta());
    ASSERT_TRUE(extra);
    EXPECT_EQ(3u, extra->categories().size());
    EXPECT_EQ(9u, extra->attributes().size());
    const auto xfilters = boost::make_shared<field_xfilters_metadata>(fil->xfilters_meta());
    ASSERT_EQ(3u, xfilters->categories().size());
    EXPECT_EQ("payment", xfilters->categories()[0]->tag());
    const field_xfilters_slice_factory factory(xfilters);
    const auto card_or_cash = factory.create("cdcs");

    auto cards = fil->get_cardscan_query();
    auto tags = fil->get_fastcardscan_extra_attr_query();
    std::size_t with_extra = 0, with_tags = 0, paying = 0;
    for (std::uint32_t row = 1; row <= fil->row_count(); ++row) {
        ASSERT_TRUE(cards->select_row(row));
        const char* text = cards->get_extra();
        ASSERT_NE(nullptr, text);
        const auto groups = group_attributes(text, extra);
        with_extra += groups.empty() ? 0 : 1;
        for (const auto& group : groups)
            EXPECT_FALSE(group.second.empty());

        ASSERT_TRUE(tags->select_row(row));
        const char* codes = tags->get_xfilters();
        ASSERT_NE(nullptr, codes);
        const auto slice = factory.create(codes);
        EXPECT_EQ(std::strlen(codes) / 2, slice.codes().size()) << codes;
        with_tags += slice.empty() ? 0 : 1;
        const bool pays = std::strstr(codes, "cd") != nullptr || std::strstr(codes, "cs") != nullptr;
        EXPECT_EQ(pays, slice.matches(card_or_cash)) << codes;
        paying += pays ? 1 : 0;
    }
    EXPECT_GT(with_extra, 0u);
    EXPECT_GT(with_tags, 0u);
    EXPECT_GT(paying, 0u);
}

} // namespace
