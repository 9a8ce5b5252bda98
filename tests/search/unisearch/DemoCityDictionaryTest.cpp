#include "data/langservice/LangServiceOpFactory.h"
#include "search/unisearch/DictionaryUnit.h"
#include "search/unisearch/utilities/PhraseSplitter.h"
#include "search/unisearch/Structural.h"
#include "tools/demo_city/city_plan.h"

#include <boost/variant/get.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace UniSearch;
namespace db = datafile_builder;

// The small demo city's dictionary with a phrase searcher over it, and the texts of the rows
// the dictionary was made from, to tell whether a hit is an exact one.
class DemoCityDictionary : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        tables_ = new demo_city::city_tables(
            demo_city::generate_tables(demo_city::make_plan(1, demo_city::city_size::small)));
        section_ = new db::bytes(demo_city::generate_dictionary(*tables_));
    }
    static void TearDownTestSuite()
    {
        delete section_;
        delete tables_;
    }

    void SetUp() override
    {
        words_ = UniSearch::Dictionary::CreateMemoryWordSearcher(section_->data(), uint32_t(section_->size()), L"ru",
                                                      UniSearch::Dictionary::Impl::DefaultWordSearchParams, nullptr);
        const auto splitter = UniSearch::Dictionary::CreatePhraseSplitter(section_->data(), uint32_t(section_->size()), L"ru");
        Structural::TableOptionMap options;
        for (const auto* table : words_->GetTables())
            options[table] = table->GetName() == "inf:address_elem" ? Structural::TableOptionNeedsParent : 0;
        searcher_ = Structural::CreateLegacySearcher(options,
                                                     LangService::LangServiceOpFactory::GetLangServiceOp(L"ru"), words_,
                                                     splitter);
    }

    // The hits of a phrase, best first.
    std::vector<Structural::LegacyResultRecord> Find(const std::wstring& phrase) const
    {
        const Structural::LegacySearchParams params{19, 1000, 0x20000};
        auto records =
            searcher_->Search(phrase, params, &Structural::PositionalSearchParams::defaults_, nullptr)->records;
        std::stable_sort(records.begin(), records.end(),
                         [](const Structural::LegacyResultRecord& a, const Structural::LegacyResultRecord& b) {
                             return Structural::RankGreater(a, b);
                         });
        return records;
    }

    static bool AmongTheBest(const std::vector<Structural::LegacyResultRecord>& hits, const std::string& table,
                             uint32_t row)
    {
        for (const auto& hit : hits)
            if (hit.rankPrimary == hits.front().rankPrimary && hit.record.first != nullptr &&
                hit.record.first->GetName() == table && hit.record.second.get() == row)
                return true;
        return false;
    }
    static bool Contains(const std::vector<Structural::LegacyResultRecord>& hits, const std::string& table,
                         uint32_t row)
    {
        return std::any_of(hits.begin(), hits.end(), [&](const Structural::LegacyResultRecord& hit) {
            return hit.record.first != nullptr && hit.record.first->GetName() == table &&
                   hit.record.second.get() == row;
        });
    }

    static std::wstring Text(const char* table, const char* column, uint32_t row)
    {
        const db::table* t = tables_->find(table);
        for (size_t c = 0; t != nullptr && c < t->columns().size(); ++c)
            if (t->columns()[c].name == column) {
                const auto values = t->values(c);
                return row >= 1 && row <= values.size() ? boost::get<std::wstring>(values[row - 1]) : std::wstring();
            }
        return {};
    }
    static uint32_t Number(const char* table, const char* column, uint32_t row)
    {
        const db::table* t = tables_->find(table);
        for (size_t c = 0; t != nullptr && c < t->columns().size(); ++c)
            if (t->columns()[c].name == column) {
                const auto values = t->values(c);
                const uint32_t* u = row >= 1 && row <= values.size() ? boost::get<uint32_t>(&values[row - 1]) : nullptr;
                return u != nullptr ? *u : 0;
            }
        return 0;
    }

    static demo_city::city_tables* tables_;
    static db::bytes* section_;
    boost::shared_ptr<UniSearch::Dictionary::WordSearcher> words_;
    boost::shared_ptr<Structural::LegacySearcher> searcher_;
};

demo_city::city_tables* DemoCityDictionary::tables_ = nullptr;
db::bytes* DemoCityDictionary::section_ = nullptr;

TEST_F(DemoCityDictionary, HoldsTheSearchableTables)
{
    std::vector<std::string> names;
    for (const auto* table : words_->GetTables())
        names.push_back(table->GetName());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"inf:address_elem", "inf:city", "inf:district", "inf:org", "inf:rub3",
                                               "inf:street"}));
}

// A row's own text finds that row as a complete match, at the best quality (names repeat across
// tables and rows, so other rows may share it).
TEST_F(DemoCityDictionary, ExactTextsFindTheirRowsAtTheBestQuality)
{
    const struct
    {
        const char* table;
        const char* dictionaryTable;
        uint32_t row;
    } cases[] = {{"street", "inf:street", 3},
                 {"org", "inf:org", 5},
                 {"rub3", "inf:rub3", 4},
                 {"city", "inf:city", 2},
                 {"district", "inf:district", 1}};
    for (const auto& c : cases) {
        const auto hits = Find(Text(c.table, "name", c.row));
        ASSERT_FALSE(hits.empty()) << c.table;
        EXPECT_TRUE(AmongTheBest(hits, c.dictionaryTable, c.row)) << c.table;
    }
}

TEST_F(DemoCityDictionary, FindsAStreetWithItsHouseNumber)
{
    // The first address on a street with a plain number for its building.
    uint32_t address = 1;
    while (Text("address_elem", "building", address).find_first_not_of(L"0123456789") != std::wstring::npos)
        ++address;
    const uint32_t street = Number("address_elem", "street", address);
    const std::wstring phrase = Text("street", "name", street) + L" " + Text("address_elem", "building", address);
    const auto hits = Find(phrase);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().record.first->GetName(), "inf:address_elem");
    const uint32_t found = hits.front().record.second.get();
    EXPECT_EQ(Text("address_elem", "building", found), Text("address_elem", "building", address));
    EXPECT_EQ(Text("street", "name", Number("address_elem", "street", found)), Text("street", "name", street));
}

TEST_F(DemoCityDictionary, ToleratesOneTypoAndRanksExactHitsAboveIt)
{
    uint32_t org = 1;
    while (Text("org", "name", org).size() < 5)
        ++org;
    std::wstring word = Text("org", "name", org);
    const auto exact = Find(word);
    word[word.size() / 2] = word[word.size() / 2] == L'o' ? L'a' : L'o';
    const auto typo = Find(word);
    ASSERT_FALSE(exact.empty());
    ASSERT_FALSE(typo.empty());
    EXPECT_TRUE(Contains(typo, "inf:org", org));
    EXPECT_GT(exact.front().rankPrimary, typo.front().rankPrimary);
}

TEST_F(DemoCityDictionary, FindsAStreetByAnotherFormOfItsKind)
{
    // "улице X" finds the street "улица X".
    uint32_t street = 1;
    while (Text("street", "name", street).rfind(L"\u0443\u043b\u0438\u0446\u0430 ", 0) != 0)
        ++street;
    const std::wstring name = Text("street", "name", street);
    const auto hits = Find(L"\u0443\u043b\u0438\u0446\u0435 " + name.substr(name.find(L' ') + 1));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().record.first->GetName(), "inf:street");
    EXPECT_EQ(Text("street", "name", hits.front().record.second.get()), name);
}

} // namespace
