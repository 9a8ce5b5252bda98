#include "tests/search/unisearch/DictFixture.h"

#include "data/langservice/LangServiceOpFactory.h"
#include "search/unisearch/PhraseSplitter.h"
#include "search/unisearch/PhraseSearcher.h"
#include "search/unisearch/SearchBuffers.h"
#include "search/unisearch/SearchHandlers.h"

#include <gtest/gtest.h>

namespace {

using namespace dictfixture;
using namespace UniSearch::Structural;

struct CitySearch
{
    explicit CitySearch(const dd::model& m = City()) : dict(m)
    {
        dict.Open();
        splitter = UniSearch::Dictionary::CreatePhraseSplitter(dict.image.data.data(),
                                                               uint32_t(dict.image.data.size()), L"ru");
        for (const auto* table : dict.searcher->GetTables()) {
            uint32_t option = 0;
            if (table->GetName() == "inf:address_elem")
                option = TableOptionNeedsParent;
            options[table] = option;
        }
        legacy = CreateLegacySearcher(options, LangService::LangServiceOpFactory::GetLangServiceOp(L"ru"),
                                      dict.searcher, splitter);
    }
    std::vector<LegacyResultRecord> Find(const std::wstring& phrase, uint32_t limit = 1000, bool positional = true,
                                         PhraseSearchProgress* progress = nullptr)
    {
        const LegacySearchParams params{19, limit, 0x20000};
        return legacy->Search(phrase, params, positional ? &PositionalSearchParams::defaults_ : nullptr, progress)
            ->records;
    }
    static std::vector<std::pair<std::string, uint32_t>> Rows(std::vector<LegacyResultRecord> records)
    {
        std::stable_sort(records.begin(), records.end(),
                         [](const LegacyResultRecord& a, const LegacyResultRecord& b) { return RankGreater(a, b); });
        std::vector<std::pair<std::string, uint32_t>> rows;
        for (const auto& r : records)
            rows.push_back({r.record.first ? r.record.first->GetName() : "", r.record.second.get()});
        return rows;
    }

    Dictionary dict;
    boost::shared_ptr<UniSearch::Utilities::PhraseSplitter> splitter;
    TableOptionMap options;
    boost::shared_ptr<LegacySearcher> legacy;
};

using Row = std::pair<std::string, uint32_t>;

TEST(PhraseSearch, FindsStreetsWithNumbersOrganizationsAndRubrics)
{
    CitySearch city;
    const struct
    {
        const wchar_t* phrase;
        Row first;
    } cases[] = {
        {L"lenina 12", {"inf:address_elem", 100}},
        {L"mira 12", {"inf:address_elem", 102}},
        {L"ulitsa lenina", {"inf:street", 10}},
        {L"lenima", {"inf:street", 10}},
        {L"cafe moskva", {"inf:org", 500}},
        {L"restaurants", {"inf:rub3", 7}},
        {L"coffee", {"inf:org", 500}},
    };
    for (const auto& c : cases) {
        const auto rows = CitySearch::Rows(city.Find(c.phrase));
        ASSERT_FALSE(rows.empty()) << std::string(c.phrase, c.phrase + wcslen(c.phrase));
        EXPECT_EQ(rows.front(), c.first) << std::string(c.phrase, c.phrase + wcslen(c.phrase));
    }
}

} // namespace
