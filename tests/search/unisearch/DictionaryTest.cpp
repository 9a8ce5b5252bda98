#include "tests/search/unisearch/DictFixture.h"

#include "data/unicore/exception.h"
#include "search/unisearch/DictTables.h"

#include <gtest/gtest.h>

namespace {

using namespace dictfixture;
using UniSearch::Dictionary::WordSearchResults;

// Every word of every record is found at cost 0 in its own table, whatever the automaton width.
TEST(DictionaryRoundTrip, EveryWordIsFoundExactlyInEveryWidth)
{
    const struct
    {
        dd::width width;
        bool symbols;
        uint32_t version;
    } cases[] = {{dd::width::w32_32, false, 3}, {dd::width::w16_16, false, 1}, {dd::width::w8_24, false, 0},
                 {dd::width::w8_24, true, 2},  {dd::width::w32_32, true, 0}};
    for (const auto& c : cases) {
        dd::model m = City();
        m.automaton_width = c.width;
        m.symbol_table = c.symbols;
        m.word_info_version = c.version;
        Dictionary dict(m);
        dict.Open();
        const auto tables = dict.searcher->GetTables();
        size_t flat = 0;
        auto check = [&](const dd::record& r, uint32_t fluid) {
            const uint32_t druid = dict.image.druids[flat];
            for (const std::wstring& word : r.words) {
                const auto results = dict.searcher->Search(tables, word, 1, 19 | 4);
                bool exact = false;
                for (const auto& entry : *results) {
                    if (entry.first->GetFluid().get() != fluid)
                        continue;
                    for (const Found& f : Matches(*entry.second))
                        exact = exact || ((f.druid == druid || r.sub_record) && f.score == 250);
                }
                EXPECT_TRUE(exact) << "width " << int(c.width) << " word " << std::string(word.begin(), word.end());
            }
        };
        for (const dd::record& r : m.records) {
            check(r, r.fluid);
            ++flat;
            for (const dd::record& s : r.slaves) {
                check(s, s.sub_record ? r.fluid : s.fluid);
                ++flat;
            }
        }
    }
}

} // namespace
