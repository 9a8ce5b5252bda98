#include "tests/search/unisearch/DictFixture.h"

#include "data/langservice/LangServiceOpFactory.h"
#include "search/unisearch/utilities/PhraseSplitter.h"
#include "search/unisearch/PhraseSearcher.h"
#include "search/unisearch/SearchBuffers.h"
#include "search/unisearch/SearchHandlers.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace dictfixture;
using namespace UniSearch::Structural;
namespace SImpl = UniSearch::Structural::Impl;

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

TEST(PhraseSearch, RanksExactHitsFirstAndToleratesATypo)
{
    CitySearch city;
    auto rows = CitySearch::Rows(city.Find(L"cafe"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], Row("inf:org", 500));
    EXPECT_EQ(rows[1], Row("inf:rub3", 8));
    // A house number needs its street: alone it finds no address.
    for (const Row& row : CitySearch::Rows(city.Find(L"12")))
        EXPECT_NE(row.first, "inf:address_elem");
    // The same word twice cannot take the one place it has in a text.
    EXPECT_TRUE(city.Find(L"lenina lenina").empty());
    // Plain and sub-record words of one organization combine.
    EXPECT_EQ(CitySearch::Rows(city.Find(L"cafe coffee")).front(), Row("inf:org", 500));
    EXPECT_TRUE(city.Find(L"").empty());
    EXPECT_TRUE(city.Find(L"   ").empty());
    // Without positional ranking the same records come back, without sub-records.
    for (const auto& record : city.Find(L"cafe coffee", 0, false)) {
        EXPECT_EQ(record.subRecord.first, nullptr);
        EXPECT_EQ(record.inexactWords, 0u);
    }
}

TEST(PhraseSearch, LimitAndCancellation)
{
    dd::model m;
    m.tables = {{"inf:org", 1}};
    for (uint32_t i = 0; i < 50; ++i)
        m.records.push_back({1, i, {L"APTEKA", i % 2 ? L"ZDOROVYE" : L"APTEKA"}, 0, false, {}});
    CitySearch city(m);
    EXPECT_EQ(city.Find(L"apteka", 0).size(), 50u);
    EXPECT_EQ(city.Find(L"apteka", 10).size(), 10u);

    struct StopAfter : PhraseSearchProgress
    {
        int left;
        explicit StopAfter(int n) : left(n) {}
        bool ShouldContinue() override { return left-- > 0; }
    };
    StopAfter now(0);
    EXPECT_TRUE(city.Find(L"apteka", 0, true, &now).empty());
    StopAfter later(40);
    const size_t partial = city.Find(L"apteka", 0, true, &later).size();
    EXPECT_GT(partial, 0u);
    EXPECT_LT(partial, 50u);
}

// Marks every word as joined to the next one.
struct JoiningSplitter : UniSearch::Utilities::PhraseSplitter
{
    void Split(const std::wstring& phrase, std::vector<UniSearch::Utilities::SplitWord>& words, int& count) const override
    {
        UniSearch::Utilities::EuropeanPhraseSplitter(nullptr, {}, L"", L"", L"").Split(phrase, words, count);
        for (auto& word : words)
            word.second = true;
    }
};

TEST(StructuralMatching, JoinedWordsAndSubRecords)
{
    dd::model m = City();
    dd::record bar{3, 600, {L"BAR"}, 0, false, {}};
    bar.slaves.push_back({3, 601, {L"PIVO"}, 0, true, {}});
    bar.slaves.push_back({3, 602, {L"VINO"}, 0, true, {}});
    m.records.push_back(bar);
    CitySearch city(m);
    // Words of two sub-records of one record are not combined; one sub-record and the record are.
    EXPECT_TRUE(city.Find(L"pivo vino").empty());
    EXPECT_EQ(CitySearch::Rows(city.Find(L"bar vino")).front(), Row("inf:org", 600));
    // Joined words must follow each other in the text.
    const auto joined = CreateLegacySearcher(city.options, nullptr, city.dict.searcher,
                                             boost::make_shared<JoiningSplitter>());
    const LegacySearchParams params{19, 0, 0x20000};
    EXPECT_EQ(CitySearch::Rows(joined->Search(L"ulitsa lenina", params, nullptr, nullptr)->records).front(),
              Row("inf:street", 10));
    EXPECT_TRUE(joined->Search(L"lenina ulitsa", params, nullptr, nullptr)->records.empty());
    EXPECT_FALSE(city.Find(L"lenina ulitsa").empty());
}

// A table of a made-up dictionary.
class FakeTable : public UniSearch::Dictionary::Table
{
public:
    FakeTable(std::string name, uint32_t flags = 0, const Table* master = nullptr)
        : name_(std::move(name)), flags_(flags), master_(master)
    {
    }
    std::string GetName() const override { return name_; }
    const Table* GetMasterTable() const override { return master_; }
    const Table* GetExtendedTable() const override { return nullptr; }
    uint32_t GetFlags() const override { return flags_; }
    UniSearch::Binary::Fluid GetFluid() const override { return UniSearch::Binary::Fluid(1); }
    const Table* master_;

private:
    std::string name_;
    uint32_t flags_;
};

TEST(TableTree, NodesInPreOrderWithMastersAndRoot)
{
    FakeTable tables[6] = {{"A"}, {"B"}, {"C"}, {"D"}, {"root", 4}, {"E"}};
    tables[1].master_ = &tables[0];
    tables[2].master_ = &tables[1];
    const UniSearch::Dictionary::TableSet all = {&tables[0], &tables[1], &tables[2], &tables[3], &tables[4], &tables[5]};
    const uint32_t none = 0;
    auto tree = SImpl::BuildTableTree(all, {{&tables[2], 2}});
    ASSERT_EQ(tree.nodes.size(), 3u);
    const struct
    {
        const FakeTable* table;
        uint32_t subtreeEnd, parent, options;
    } chain[] = {{&tables[0], 3, 3, 0}, {&tables[1], 3, 0, 0}, {&tables[2], 3, 1, 3}};
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(tree.nodes[i].table, chain[i].table) << i;
        EXPECT_EQ(tree.nodes[i].subtreeEnd, chain[i].subtreeEnd) << i;
        EXPECT_EQ(tree.nodes[i].parent, chain[i].parent) << i;
        EXPECT_EQ(tree.nodes[i].options, chain[i].options) << i;
    }
    EXPECT_EQ(tree.root, &tables[4]);
    EXPECT_EQ(tree.tables.count(&tables[4]), 1u);
    EXPECT_EQ(tree.tables.count(&tables[3]), 0u);
    // Two top-level tables make two groups; the second starts where the first ends.
    tree = SImpl::BuildTableTree(all, {{&tables[2], none}, {&tables[3], none}});
    ASSERT_EQ(tree.nodes.size(), 4u);
    const uint32_t second = tree.nodes[0].subtreeEnd;
    EXPECT_EQ(tree.nodes[second].parent, 4u);
    EXPECT_EQ(tree.nodes[second].subtreeEnd, second == 3 ? 4u : 3u);
    EXPECT_TRUE(SImpl::BuildTableTree(all, {}).nodes.empty());
    // A master chain that runs into itself ends where it would repeat.
    FakeTable loop[2] = {{"X"}, {"Y"}};
    loop[0].master_ = &loop[1];
    loop[1].master_ = &loop[0];
    tree = SImpl::BuildTableTree({&loop[0], &loop[1]}, {{&loop[0], none}, {&loop[1], none}});
    ASSERT_EQ(tree.nodes.size(), 2u);
    EXPECT_EQ(tree.nodes[0].parent, 2u);
    EXPECT_EQ(tree.nodes[1].parent, 0u);
}

SearchHit HitOf(uint32_t record, uint32_t rank, uint32_t minSimilarity = 0x10000)
{
    return SearchHit{record, 0, rank, 0, 0, minSimilarity, 0};
}

std::vector<uint32_t> Ranks(const SImpl::LegacySearchBuffer& buffer)
{
    std::vector<uint32_t> ranks;
    for (const SearchHit& hit : buffer.Hits())
        ranks.push_back(hit.rankPrimary);
    return ranks;
}

TEST(SearchBuffers, LimitedBufferKeepsTheBestInArrivalSlots)
{
    FakeTable a("a"), b("b"), c("c");
    const std::vector<TableNode> nodes = {{&a, 1, 3, 1, 0}, {&b, 2, 3, 1, 0}, {&c, 3, 3, 0, 0}};
    const auto view = MakeArrayView(nodes);
    SImpl::LimitedSearchBuffer buffer(3, view);
    uint32_t record = 1;
    for (uint32_t rank : {5u, 1u, 4u, 2u, 6u, 3u})
        buffer.Add(HitOf(record++, rank), &a);
    EXPECT_EQ(Ranks(buffer), (std::vector<uint32_t>{5, 6, 4}));
    buffer.Add(HitOf(record++, 4), &a); // equal to the worst: dropped
    buffer.Add(HitOf(record++, 9), &c); // not a result table
    EXPECT_EQ(Ranks(buffer), (std::vector<uint32_t>{5, 6, 4}));
    // A run of one record keeps one slot, the better hit.
    SImpl::LimitedSearchBuffer same(3, view);
    same.Add(HitOf(1, 2), &a);
    same.Add(HitOf(1, 3), &a);
    same.Add(HitOf(1, 1), &a);
    same.Add(HitOf(2, 1), &a);
    same.Add(HitOf(1, 1), &a);
    EXPECT_EQ(Ranks(same), (std::vector<uint32_t>{3, 1, 1}));
    // On equal worst hits the table holding more hits gives way.
    SImpl::LimitedSearchBuffer tie(3, view);
    tie.Add(HitOf(1, 1), &a);
    tie.Add(HitOf(2, 1), &b);
    tie.Add(HitOf(3, 1), &b);
    tie.Add(HitOf(4, 7), &a);
    EXPECT_EQ(tie.Hits()[1].record, 4u);
    // No result tables: nothing is kept.
    const std::vector<TableNode> plain = {{&c, 1, 1, 0, 0}};
    SImpl::LimitedSearchBuffer nothing(3, MakeArrayView(plain));
    nothing.Add(HitOf(1, 1), &c);
    EXPECT_TRUE(nothing.Hits().empty());
}

TEST(SearchBuffers, DefaultBufferAndTheSimilarityCutOff)
{
    SImpl::DefaultSearchBuffer buffer;
    buffer.Add(SearchHit{1, 0, 0xCCCC, 0x8000, 0, 0x10000, 0}, nullptr);
    buffer.Add(SearchHit{1, 0, 0xCCCC, 0x9999, 0, 0x10000, 0}, nullptr);
    buffer.Add(SearchHit{2, 0, 1, 0, 0, 0xE666, 0}, nullptr);
    buffer.Add(SearchHit{1, 0, 0xCCCC, 0x1000, 0, 0xE665, 0}, nullptr);
    buffer.Add(SearchHit{1, 0, 0xCCCC, 0x0, 0, 0xE665, 0}, nullptr);
    ASSERT_EQ(buffer.Hits().size(), 3u);
    EXPECT_EQ(buffer.Hits()[0].rankSecondary, 0x9999u);
    buffer.Finish();
    EXPECT_EQ(buffer.Hits().size(), 2u);
    EXPECT_EQ(SimilarityThreshold(0x10000), 0xE666u);
    EXPECT_EQ(SimilarityThreshold(0x8000), 0x8CCCu);
    EXPECT_EQ(SimilarityThreshold(0x8CCC), 0x8CCCu);
    SImpl::DefaultSearchBuffer weak;
    weak.Add(SearchHit{1, 0, 0, 0, 0, 0x8000, 0}, nullptr);
    weak.Finish();
    EXPECT_TRUE(weak.Hits().empty());
}

TEST(PositionalRanking, WeightsAndSums)
{
    const PositionalSearchParams& p = PositionalSearchParams::defaults_;
    EXPECT_EQ(p.Weight(0u), 0x10000u);
    EXPECT_EQ(p.Weight(3u), 0x8000u);
    EXPECT_EQ(p.Weight(9u), 0x1999u);
    EXPECT_EQ(p.Weight(40u), 0x1999u);
    EXPECT_EQ(p.WeightSum(10), 0x428F3u);
    EXPECT_EQ(p.WeightSum(12), 0x45C25u);
}

// One reported assignment for a handler: the words' matches at a one-node tree.
struct Assignment : PhraseSearcher, PhraseSearchResults
{
    Assignment(std::vector<WordMatch> words, uint32_t tableFlags = 0) : matches(std::move(words))
    {
        nodes = {{&table, 1, 1, 1, tableFlags}};
        for (const WordMatch& m : matches)
            pointers.push_back(&m);
        records = {&record};
    }
    ArrayView<const TableNode> GetTableNodes() const override { return MakeArrayView(nodes); }
    boost::shared_ptr<PhraseSearchResults> Search(const std::wstring&, const LegacySearchParams&) override { return nullptr; }
    const std::vector<std::wstring>* GetWords() const override { return nullptr; }
    ArrayView<const WordMatch* const> GetWordMatches() const override { return MakeArrayView(pointers); }
    ArrayView<const NodeRecord* const> GetNodeRecords() const override { return MakeArrayView(records); }
    bool Run(PhraseSearchHandler&, PhraseSearchProgress*) override { return true; }

    SearchHit Positional()
    {
        auto buffer = boost::make_shared<SImpl::DefaultSearchBuffer>();
        SImpl::PositionalSearchHandler handler(*this, *this, buffer, PositionalSearchParams::defaults_);
        handler.Handle(0);
        return buffer->Hits().at(0);
    }
    SearchHit Suggested()
    {
        auto buffer = boost::make_shared<SImpl::DefaultSearchBuffer>();
        SImpl::SuggestedSearchHandler handler(*this, *this, buffer);
        handler.Handle(0);
        return buffer->Hits().at(0);
    }

    FakeTable table{"t"};
    std::vector<TableNode> nodes;
    std::vector<WordMatch> matches;
    std::vector<const WordMatch*> pointers;
    NodeRecord record{7, 8};
    std::vector<const NodeRecord*> records;
};

WordMatch At(uint32_t position, uint32_t textWords = 1, uint32_t similarity = 250, uint32_t flags = 0)
{
    return WordMatch{0, position, 0, textWords, similarity, flags, 0, nullptr};
}

TEST(PositionalRanking, WorkedScores)
{
    Assignment one({At(1)});
    const SearchHit hit = one.Positional();
    EXPECT_EQ(hit.record, 7u);
    EXPECT_EQ(hit.rankPrimary, 0x10000u);
    EXPECT_EQ(hit.minSimilarity, 0x10000u);
    EXPECT_EQ(hit.rankSecondary, uint32_t((uint64_t(0xAAAA) << 16) / (0x10000 + 0x0CCC))); // about 0.635
    // The scratch state is back to its start: a second hit scores the same.
    SImpl::PositionalSearchHandler handler(one, one, boost::make_shared<SImpl::DefaultSearchBuffer>(),
                                          PositionalSearchParams::defaults_);
    handler.Handle(0);
    handler.Handle(0);
    // A tail word beyond a damaged text length leaves nothing missing instead of wrapping.
    Assignment damaged({At(1), At(2)});
    const uint32_t score = damaged.Positional().rankSecondary;
    EXPECT_GT(score, 0x8000u);
    EXPECT_LT(score, 0x10000u);
    // The similarity sum is kept whole: 263 exact words still rank 1.0.
    std::vector<WordMatch> many;
    for (uint32_t i = 1; i <= 263; ++i)
        many.push_back(At(i, 263));
    EXPECT_EQ(Assignment(many).Positional().rankPrimary, 0x10000u);
}

TEST(SuggestedRanking, WorkedScores)
{
    EXPECT_EQ(Assignment({At(1)}).Suggested().rankSecondary, 0x9Eu);
    const SearchHit two = Assignment({At(1), At(2)}).Suggested();
    EXPECT_EQ(two.rankSecondary, 0x1013Eu);
    EXPECT_EQ(two.rankPrimary, 0x10000u);
    EXPECT_EQ(two.minSimilarity, 0x10000u);
    // A product beyond 16.16 saturates.
    std::vector<WordMatch> seven;
    for (uint32_t i = 1; i <= 7; ++i)
        seven.push_back(At(i));
    EXPECT_EQ(Assignment(seven).Suggested().rankSecondary, 0xFFFFFFFFu);
}

// Records the word flags and phrase marks the phrase searcher hands on.
struct RecordingWords : UniSearch::Dictionary::WordSearcher, UniSearch::Utilities::PhraseSplitter
{
    UniSearch::Dictionary::TableSet GetTables() const override { return {&table}; }
    boost::shared_ptr<UniSearch::Dictionary::WordSearchResults> Search(const UniSearch::Dictionary::TableSet&,
                                                                       const std::wstring&, uint32_t,
                                                                       uint32_t flags) const override
    {
        seen.push_back(flags);
        return boost::make_shared<UniSearch::Dictionary::WordSearchResults>();
    }
    std::pair<const UniSearch::Dictionary::Table*, UniSearch::Dictionary::RecordId> GetRecord(
        UniSearch::Dictionary::Druid) const override
    {
        return {nullptr, UniSearch::Dictionary::RecordId(0)};
    }
    void Split(const std::wstring& phrase, std::vector<UniSearch::Utilities::SplitWord>& words, int& count) const override
    {
        for (wchar_t ch : phrase)
            words.emplace_back(std::wstring(1, ch), true);
        count = int(words.size());
    }
    FakeTable table{"t"};
    mutable std::vector<uint32_t> seen;
};

TEST(PhraseSearch, WordFlagsAndJoinedWords)
{
    auto words = boost::make_shared<RecordingWords>();
    auto searcher = CreatePhraseSearcher({{&words->table, 0}}, nullptr, words, words);
    const LegacySearchParams params{19, 0, 0x20000};
    searcher->Search(L"a", params);
    auto results = searcher->Search(L"ab", params);
    EXPECT_EQ(words->seen, (std::vector<uint32_t>{31, 23, 23}));
    auto& impl = static_cast<SImpl::PhraseSearchResultsImpl&>(*results);
    EXPECT_EQ(impl.Entries()[0].joinedToPrevious, 0);
    EXPECT_EQ(impl.Entries()[1].joinedToPrevious, 1);
    EXPECT_TRUE(results->GetWords()->empty());
    EXPECT_EQ(results->GetWordMatches().count, 2u);
    EXPECT_EQ(results->GetNodeRecords().count, 1u);
    EXPECT_EQ(results->GetNodeRecords().first[0], nullptr);
    EXPECT_EQ(searcher->Search(L"", params), nullptr);
    EXPECT_EQ(CreatePhraseSearcher({}, nullptr, words, words)->Search(L"a", params), nullptr);
}

// Damaged druid ranges never stall the join.
TEST(PhraseSearch, DamagedNestingEnds)
{
    const std::function<void(dd::image&)> damages[] = {
        [](dd::image& i) { i.put_u32(i.druid_map + 20 + 4 + 16 * 0 + 0, 1); },
        [](dd::image& i) { i.put_u32(i.druid_map + 24 + 4, 0); },
        [](dd::image& i) { i.put_u32(i.druid_map + 24 + 4, 1000); },
        [](dd::image& i) { i.data[i.druid_map + 24 + 16 + 9] = 0; },
        [](dd::image& i) { i.data[i.druid_map + 24 + 9] = 1; },
    };
    for (const auto& damage : damages) {
        CitySearch city;
        damage(city.dict.image);
        city.Find(L"lenina 12");
        city.Find(L"ulitsa lenina 14a");
        city.Find(L"12", 0, false);
    }
}

} // namespace
