#include "tests/search/unisearch/DictFixture.h"

#include "search/unisearch/DictionarySearcher.h"
#include "search/unisearch/utilities/PhraseSplitter.h"
#include "search/unisearch/TextNormalizer.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace dictfixture;
using namespace UniSearch::Dictionary;
using namespace UniSearch::Dictionary::Impl;

// Score and flags of every record a word finds in the only table, by row.
std::map<uint32_t, std::pair<uint32_t, uint32_t>> Rows(const Dictionary& dict, const std::wstring& word,
                                                       uint32_t index, uint32_t flags)
{
    std::map<uint32_t, std::pair<uint32_t, uint32_t>> rows;
    const auto results = dict.searcher->Search(dict.searcher->GetTables(), word, index, flags);
    for (const auto& entry : *results)
        for (const Found& f : Matches(*entry.second))
            rows[dict.searcher->GetRecord(Druid(f.druid)).second.get()] = {f.score, f.flags};
    return rows;
}

dd::model OneTable(const std::vector<std::wstring>& words)
{
    dd::model m;
    m.tables = {{"inf:org", 1}};
    for (size_t i = 0; i < words.size(); ++i)
        m.records.push_back({1, uint32_t(i), {words[i]}, 0, false, {}});
    return m;
}

TEST(WordSearch, BudgetsByLengthPositionAndQuery)
{
    const WordSearchParams& p = DefaultWordSearchParams;
    const struct
    {
        uint32_t n;
        uint32_t first, later, single;
    } letters[] = {{1, 22, 22, 22}, {2, 30, 30, 30}, {3, 30, 81, 30}, {4, 106, 106, 106}, {5, 134, 134, 112},
                   {6, 162, 162, 112}, {9, 162, 162, 112}};
    for (const auto& c : letters) {
        EXPECT_EQ(DictionarySearcher::Budget(p, c.n, c.n, false, false, 0), c.first) << c.n;
        EXPECT_EQ(DictionarySearcher::Budget(p, c.n, c.n, false, true, 0), c.later) << c.n;
        EXPECT_EQ(DictionarySearcher::Budget(p, c.n, c.n, false, false, SearchSingleWord), c.single) << c.n;
    }
    const struct
    {
        uint32_t n, budget, single;
    } digits[] = {{1, 81, 81}, {3, 81, 81}, {4, 106, 106}, {5, 134, 112}, {6, 162, 112}};
    for (const auto& c : digits) {
        EXPECT_EQ(DictionarySearcher::Budget(p, c.n, c.n, true, false, 0), c.budget) << c.n;
        EXPECT_EQ(DictionarySearcher::Budget(p, c.n, c.n, true, false, SearchSingleWord), c.single) << c.n;
    }
    // The cap follows the typed length, before normalization shortens the word.
    EXPECT_EQ(DictionarySearcher::Budget(p, 3, 4, false, true, 0), 106u);
    EXPECT_EQ(DictionarySearcher::Budget(p, 6, 4, false, true, 0), 106u);
}

TEST(WordSearch, DigitWordsWalkExactlyWithCompletion)
{
    Dictionary dict(OneTable({L"12", L"12A", L"123", L"13"}));
    dict.Open();
    using Hit = std::pair<uint32_t, uint32_t>;
    auto rows = Rows(dict, L"12", 0, 23);
    EXPECT_EQ(rows[0], Hit(250, 0));
    EXPECT_EQ(rows[1], Hit(233, HitCompletion));
    EXPECT_EQ(rows[2], Hit(233, HitCompletion));
    EXPECT_EQ(rows.count(3), 0u);
    rows = Rows(dict, L"12", 0, 23 | SearchNoFirstDigitCompletion);
    EXPECT_EQ(rows.count(2), 0u);
    EXPECT_EQ(Rows(dict, L"12", 1, 23 | SearchNoFirstDigitCompletion).count(2), 1u);
    // Mixed words walk the pattern without completion.
    rows = Rows(dict, L"12a", 0, 23);
    EXPECT_EQ(rows[1], Hit(250, 0));
    EXPECT_EQ(rows.count(0), 0u);
    // An empty word completes to every word.
    EXPECT_EQ(Rows(dict, L"", 1, 23).size(), 4u);
}

TEST(WordSearch, PatternWalksWithTyposCompletionsAndAlternativeEnds)
{
    dd::model m = OneTable({L"AB", L"ABC", L"ABCD", L"MOSKVA", L"DOM", std::wstring(L"DOM") + dd::alternative_end,
                            L"ABCD" + std::wstring(30, L'X'), L"ABCD" + std::wstring(31, L'X')});
    m.symbol_table = true;
    Dictionary dict(m);
    dict.Open();
    using Hit = std::pair<uint32_t, uint32_t>;
    // A later word of two letters: budget 30, completions at 17 plus 1 per further letter.
    auto rows = Rows(dict, L"ab", 1, 4);
    EXPECT_EQ(rows[0], Hit(250, 0));
    EXPECT_EQ(rows[1], Hit(232, HitCompletion));
    EXPECT_EQ(rows[2], Hit(231, HitCompletion));
    // As a first word it is not completed.
    EXPECT_EQ(Rows(dict, L"ab", 0, 4).size(), 1u);
    // A completion reaching the completion limit (17 + 31) is not reported.
    rows = Rows(dict, L"abcd", 1, 4);
    EXPECT_EQ(rows[6], Hit(250 - 47, HitCompletion));
    EXPECT_EQ(rows.count(7), 0u);
    // One substitution at the fifth letter costs 54; at the first letter 125.
    EXPECT_EQ(Rows(dict, L"moskwa", 1, 4)[3], Hit(250 - 54, 0));
    EXPECT_EQ(Rows(dict, L"noskva", 1, 4)[3], Hit(250 - 125, 0));
    // A transposition costs one edit.
    EXPECT_EQ(Rows(dict, L"mosvka", 1, 4)[3], Hit(250 - 54, 0));
    // An alternative end matches too, flagged.
    rows = Rows(dict, L"dom", 1, 0);
    EXPECT_EQ(rows[4], Hit(250, 0));
    EXPECT_EQ(rows[5], Hit(250, HitAlternativeEnd));
}

// Walks one dictionary word through a matcher and answers the end cost, or the budget when
// the word dies on the way.
uint32_t EndCost(const std::wstring& pattern, const std::wstring& word, uint32_t budget,
                 const WordSearchParams& params = DefaultWordSearchParams)
{
    TranslitPattern p;
    BuildTranslitPattern(TranslitPatternBuilder(), p, pattern, 0);
    PatternMatcher matcher({&params, budget}, p, uint32_t(p.firstEdges.size()));
    for (wchar_t ch : word) {
        if (!matcher.IsAlive())
            return budget;
        matcher.Step(int32_t(ch));
    }
    return matcher.Final().cost;
}

TEST(PatternMatching, EditCostsByPosition)
{
    const uint32_t noCosts[7] = {0, 17, 1, 0, 30, 162, 112};
    const uint32_t lengths[4] = {3, 2, 3, 0};
    const WordSearchParams empty(nullptr, 0, noCosts, lengths, nullptr, 0);
    const struct
    {
        const wchar_t* pattern;
        const wchar_t* word;
        uint32_t budget;
        uint32_t cost;
    } cases[] = {
        {L"MOSKWA", L"MOSKVA", 162, 54},  {L"MOSKVA", L"MOSVKA", 162, 54}, {L"MOSKVA", L"NOSKVA", 162, 125},
        {L"MOSKVA", L"NOSKVA", 125, 125}, {L"MOSKVA", L"MOSKV", 162, 54},  {L"MOSKVA", L"MOSKVAA", 162, 42},
        {L"MOSKVA", L"MOSKVA", 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EndCost(c.pattern, c.word, c.budget), c.cost) << Narrow(c.word);
    EXPECT_EQ(EndCost(L"MOSKVA", L"MOSKWA", 162, empty), 162u);
    EXPECT_EQ(EndCost(L"MOSKVA", L"MOSKVA", 162, empty), 0u);
}

TEST(PatternMatching, PopLevelKeepsTheFirstLevel)
{
    TranslitPattern p;
    BuildTranslitPattern(TranslitPatternBuilder(), p, L"AB", 0);
    PatternMatcher matcher({&DefaultWordSearchParams, 162}, p, uint32_t(p.firstEdges.size()));
    matcher.PopLevel();
    matcher.PopLevel();
    EXPECT_EQ(matcher.Depth(), 1u);
    matcher.Step(L'A');
    matcher.Step(L'B');
    EXPECT_EQ(matcher.Final().cost, 0u);
    matcher.PopLevel();
    EXPECT_EQ(matcher.Depth(), 2u);
}

// Collects hand-made word hits over a dictionary, as a search would.
struct Collector
{
    explicit Collector(const dd::model& m, const std::set<std::string>& tableNames = {})
        : image(dd::write(m)), accessor(image.data.data(), uint32_t(image.data.size())),
          metadata(accessor.View(), accessor.HeaderBlock(HeaderMetadata)),
          translator(accessor.GetDruidMapAccessor(), &metadata), druidInfo(accessor.View(), accessor.HeaderBlock(HeaderDruidInfo)),
          wordInfo(accessor.View(), accessor.HeaderBlock(HeaderWordInfo))
    {
        for (const auto& table : metadata.GetTables())
            if (tableNames.empty() || tableNames.count(table.GetName()))
                tables.insert(&table);
        collector.reset(new WordHitCollector(tables, accessor, metadata, &translator, &druidInfo, wordInfo, nullptr));
    }
    void Add(const std::wstring& word, uint32_t cost, uint32_t flags = 0)
    {
        collector->AddWord(image.word_numbers.at(word), cost, flags);
    }
    // Record counts of the runs of every result.
    std::map<std::string, std::vector<uint32_t>> Runs()
    {
        collector->Finish();
        std::map<std::string, std::vector<uint32_t>> runs;
        const auto results = collector->MakeResults();
        for (const auto& entry : *results)
            for (const RecordRun& run : static_cast<const SearchResult&>(*entry.second).GetRuns())
                runs[entry.first->GetName()].push_back(run.count);
        return runs;
    }

    dd::image image;
    DictDataAccessorMemory accessor;
    Metadata metadata;
    RecordTranslator translator;
    DruidInfoTable druidInfo;
    WordInfoReader wordInfo;
    TableSet tables;
    std::unique_ptr<WordHitCollector> collector;
};

TEST(WordSearchResults, CutOffsByScoreAndRecordCount)
{
    dd::model m = OneTable({L"MANY", L"LOW", L"HIGH"});
    for (uint32_t i = 0; i < 100; ++i)
        m.records.push_back({1, 100 + i, {L"MANY"}, 0, false, {}});
    const struct
    {
        uint32_t manyCost;
        bool taken;
    } cases[] = {{50, false}, {40, true}};
    for (const auto& c : cases) {
        Collector collector(m);
        collector.Add(L"MANY", c.manyCost);
        collector.Add(L"LOW", 70);
        collector.Add(L"HIGH", 10);
        const auto runs = collector.Runs().at("inf:org");
        EXPECT_EQ(std::count(runs.begin(), runs.end(), 101u), c.taken ? 1 : 0) << c.manyCost;
    }
    // A perfect word hides imperfect ones, but not completions.
    Collector perfect(m);
    perfect.Add(L"LOW", 0);
    perfect.Add(L"HIGH", 20);
    EXPECT_EQ(perfect.Runs().at("inf:org").size(), 1u);
    Collector completion(m);
    completion.Add(L"LOW", 0);
    completion.Add(L"HIGH", 20, HitCompletion);
    EXPECT_EQ(completion.Runs().at("inf:org").size(), 2u);
}

TEST(WordSearchResults, ExtendingTablesCollectIntoTheExtendedOne)
{
    dd::model m;
    m.tables = {{"inf:rub3", 1}, {"inf:rub3_alias", 2, 0, 1}};
    m.records = {{1, 1, {L"KAFE"}, 0, false, {}}, {2, 2, {L"KAFE"}, 0, false, {}}, {2, 3, {L"KAFE"}, 0, false, {}}};
    Collector collector(m);
    collector.Add(L"KAFE", 0);
    const auto runs = collector.Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs.at("inf:rub3"), (std::vector<uint32_t>{1, 2}));
    const auto results = collector.collector->MakeResults();
    EXPECT_EQ(results->begin()->second->GetCount(), 3u);
    results->begin()->second->UseSimpleCursor();
    EXPECT_NE(dynamic_cast<SimpleDictionaryCursor*>(results->begin()->second->MakeCursor().get()), nullptr);
}

TEST(MatchCursors, BothKindsWalkGroupsAlike)
{
    Dictionary dict(City()); // druids 1 (slaves 2, 3), 4 (slave 5), 6 (sub-record 7), 8, 9
    dict.Open();
    DictDataAccessorMemory accessor(dict.image.data.data(), uint32_t(dict.image.data.size()));
    const Metadata metadata(accessor.View(), accessor.HeaderBlock(HeaderMetadata));
    const RecordTranslator translator(accessor.GetDruidMapAccessor(), &metadata);
    const DruidInfoTable info(accessor.View(), accessor.HeaderBlock(HeaderDruidInfo));
    auto le = [](std::initializer_list<uint32_t> codes) {
        std::vector<uint8_t> bytes;
        for (uint32_t c : codes)
            for (int i = 0; i < 4; ++i)
                bytes.push_back(uint8_t(c >> (8 * i)));
        return bytes;
    };
    const auto first = le({3u << 7 | 1 << 2, 4u << 7 | 1, 5u << 7 | 2 | 3 << 2, 8u << 7});
    const auto second = le({4u << 7 | 2 << 2, 9u << 7});
    const std::vector<RecordRun> runs = {{first.data(), 4, 0, 250, 1}, {second.data(), 2, 0, 200, 2}};
    const std::vector<RecordRun> none = {{nullptr, 0, 0, 250, 0}};
    for (int simple = 0; simple < 2; ++simple) {
        std::unique_ptr<MatchIterator> cursor;
        std::unique_ptr<MatchIterator> empty;
        if (simple) {
            cursor.reset(new SimpleDictionaryCursor(runs, &translator, &info));
            empty.reset(new SimpleDictionaryCursor(none, &translator, &info));
        } else {
            cursor.reset(new DictionaryCursor(runs, &translator, &info));
            empty.reset(new DictionaryCursor(none, &translator, &info));
        }
        EXPECT_EQ(empty->Current(), nullptr);
        EXPECT_EQ(empty->NextGroup(), nullptr);
        EXPECT_EQ(empty->SkipTo(3), nullptr);
        const DictionaryMatch* m = cursor->Current();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->druidBegin, 3u);
        EXPECT_EQ(m->druidEnd, 4u);
        EXPECT_EQ(m->matchCode, 1u);
        EXPECT_EQ(m->druidHighByte, 1u); // one word in the text of druid 3
        EXPECT_EQ(cursor->NextInGroup(), nullptr);
        m = cursor->NextGroup();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->druidBegin, 4u);
        EXPECT_EQ(m->druidEnd, 6u);
        // The group of druid 4 holds its own entries and its slave's.
        std::vector<std::pair<uint32_t, uint32_t>> group;
        for (; m; m = cursor->NextInGroup())
            group.push_back({m->slaveDruid, m->listValueA});
        std::sort(group.begin(), group.end());
        EXPECT_EQ(group, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 200}, {0, 250}, {5, 250}}));
        m = cursor->NextGroup();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->druidBegin, 8u);
        // Skipping to a druid below the current group: the simple cursor stays, the other moves.
        m = cursor->SkipTo(2);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->druidBegin, simple ? 8u : 9u);
        EXPECT_EQ(cursor->SkipTo(100), nullptr);
    }
}

TEST(DictionaryFactory, SplitterSettingsFromTheSection)
{
    const struct
    {
        std::vector<std::pair<std::wstring, std::wstring>> properties, pairs;
        std::wstring letters, blend, hyphens;
    } cases[] = {
        {{}, {}, L"", L"", L""},
        {{{L"Hyphens", L"-"}}, {}, L"", L"", L"-"},
        {{{L"Letters", L"AB"}, {L"BlendChars", L"'"}, {L"Letters", L"CD"}}, {{L"b", L"1"}, {L"a", L"2"}}, L"CD", L"'", L""},
    };
    for (const auto& c : cases) {
        dd::model m = City();
        m.properties = c.properties;
        m.pairs = c.pairs;
        const dd::image image = dd::write(m);
        const auto splitter = CreatePhraseSplitter(image.data.data(), uint32_t(image.data.size()), L"ru");
        const auto& european = dynamic_cast<const UniSearch::Utilities::EuropeanPhraseSplitter&>(*splitter);
        EXPECT_EQ(european.letters, c.letters);
        EXPECT_EQ(european.blend_chars, c.blend);
        EXPECT_EQ(european.hyphens, c.hyphens);
        ASSERT_EQ(european.compounds.size(), c.pairs.size());
        for (size_t i = 0; i < c.pairs.size(); ++i)
            EXPECT_EQ(european.compounds[i].second, c.pairs[i].second);
    }
    dd::image image = dd::write(City());
    image.put_u32(20, 0);
    const auto splitter = CreatePhraseSplitter(image.data.data(), uint32_t(image.data.size()), L"ru");
    std::vector<UniSearch::Utilities::SplitWord> words;
    int count = 0;
    splitter->Split(L"  ulitsa   lenina 12 ", words, count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(words[1].first, L"lenina");
}

TEST(DictionaryUnit, SearchWidensTheTablesByTheirExtensions)
{
    dd::model m;
    m.tables = {{"inf:rub3", 1}, {"inf:rub3_alias", 2, 0, 1}};
    m.records = {{1, 1, {L"KAFE"}, 0, false, {}}, {2, 2, {L"KAFE"}, 0, false, {}}};
    Dictionary dict(m);
    dict.Open();
    const Table* rubrics = dict.TableNamed("inf:rub3");
    const auto results = dict.searcher->Search({rubrics}, L"kafe", 0, 4);
    ASSERT_EQ(results->count(rubrics), 1u);
    EXPECT_EQ(Matches(*results->at(rubrics)).size(), 2u);
}

} // namespace
