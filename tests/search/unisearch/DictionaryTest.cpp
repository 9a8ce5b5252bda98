#include "tests/search/unisearch/DictFixture.h"

#include "data/langservice/LangServiceOpFactory.h"
#include "data/unicore/exception.h"
#include "search/unisearch/DictTables.h"
#include "search/unisearch/DictionarySearcher.h"
#include "search/unisearch/utilities/PhraseSplitter.h"
#include "search/unisearch/Suggestor.h"
#include "search/unisearch/TextNormalizer.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

using namespace dictfixture;
using namespace UniSearch::Dictionary;
using namespace UniSearch::Dictionary::Impl;

// The message of what `action` throws, empty when it throws nothing.
std::string Failure(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return std::string();
}

// (druid, score, flags) of every match of a word in one table.
std::vector<Found> Search(const Dictionary& dict, const std::string& table, const std::wstring& word,
                          uint32_t index, uint32_t flags)
{
    const auto results = dict.searcher->Search(dict.searcher->GetTables(), word, index, flags);
    const auto found = results->find(dict.TableNamed(table));
    return found == results->end() ? std::vector<Found>() : Matches(*found->second);
}

uint32_t ScoreOf(const std::vector<Found>& found, uint32_t druid)
{
    for (const Found& f : found)
        if (f.druid == druid)
            return f.score;
    return 0;
}

uint32_t FlagsOf(const std::vector<Found>& found, uint32_t druid)
{
    for (const Found& f : found)
        if (f.druid == druid)
            return f.flags;
    return 0;
}

// Every word of every record is found at cost 0 in its own table, whatever the layout.
TEST(DictionaryRoundTrip, EveryWordIsFoundExactlyInEveryLayout)
{
    const struct
    {
        dd::width width;
        bool symbols;
        uint32_t version;
        uint32_t pageWords;
    } cases[] = {{dd::width::w32_32, false, 3, 64}, {dd::width::w16_16, false, 1, 2}, {dd::width::w8_24, false, 0, 64},
                 {dd::width::w8_24, true, 2, 3},    {dd::width::w32_32, true, 0, 64}};
    for (const auto& c : cases) {
        dd::model m = City();
        m.automaton_width = c.width;
        m.symbol_table = c.symbols;
        m.word_info_version = c.version;
        m.hash_page_words = c.pageWords;
        Dictionary dict(m);
        dict.Open();
        size_t flat = 0;
        auto check = [&](const dd::record& r, const dd::record& owner) {
            const uint32_t druid = r.sub_record ? dict.image.druids[flat - 1 - (&r - owner.slaves.data())] : dict.image.druids[flat];
            const std::string table = dict.searcher->GetRecord(Druid(druid)).first->GetName();
            for (const std::wstring& word : r.words)
                EXPECT_EQ(ScoreOf(Search(dict, table, word, 1, 23), druid), 250u)
                    << "width " << int(c.width) << " word " << Narrow(word);
        };
        for (const dd::record& r : m.records) {
            check(r, r);
            ++flat;
            for (const dd::record& s : r.slaves) {
                check(s, r);
                ++flat;
            }
        }
        // The automaton gives every word back by its number.
        const auto& suggestor = static_cast<const DictionaryUnit&>(*dict.searcher).GetSearcher().GetSuggestor();
        for (const auto& entry : dict.image.word_numbers) {
            EXPECT_EQ(suggestor.GetWord(entry.second), entry.first);
            EXPECT_EQ(suggestor.GetWordLength(entry.second), entry.first.size());
        }
        EXPECT_EQ(suggestor.GetWord(0), L"");
        EXPECT_EQ(suggestor.GetWord(uint32_t(dict.image.word_numbers.size()) + 1), L"");
    }
}

// A damaged section is refused when the dictionary opens.
TEST(DictionarySection, DamagedSectionsAreRefusedAtConstruction)
{
    const struct
    {
        const char* what;
        std::function<void(dd::image&)> damage;
        const char* message;
    } cases[] = {
        {"version", [](dd::image& i) { i.put_u32(0, 0x20130126); }, "Not compatible version of dictionary"},
        {"size beyond the bytes", [](dd::image& i) { i.put_u32(8, uint32_t(i.data.size()) + 1); }, "Corrupted dictionary"},
        {"size below the header", [](dd::image& i) { i.put_u32(8, 39); }, "Corrupted dictionary"},
        {"metadata outside", [](dd::image& i) { i.put_u32(12, 0x7FFFFFF0); }, "Corrupted dictionary"},
        {"table count", [](dd::image& i) { i.put_u32(i.metadata + 4, 0x10000000); }, "Corrupted dictionary"},
        {"table name outside", [](dd::image& i) { i.put_u32(i.metadata + 8, 0x7FFFFFF0); }, "Corrupted dictionary"},
        {"druid map entries", [](dd::image& i) { i.put_u32(i.druid_map + 16, 0x01000000); }, "Corrupted dictionary"},
        {"druid map index", [](dd::image& i) { i.put_u32(i.druid_map + 8, 0x01000000); }, "Corrupted dictionary"},
        {"word list count", [](dd::image& i) { i.put_u32(i.wruid_pool + 4, 0x01000000); }, "Corrupted dictionary"},
        {"word lists out of order",
         [](dd::image& i) { i.put_u32(i.wruid_pool + 8 + 4, i.get_u32(i.wruid_pool + 8 + 4) - 64); }, "Corrupted dictionary"},
        {"state count", [](dd::image& i) { i.put_u32(i.states, 0x01000000); }, "Corrupted dictionary"},
        {"transition target", [](dd::image& i) {
             const uint32_t t = i.states + 4 + i.get_u32(i.states + 4);
             i.put_u32(t + 4, 0x00FFFFFF);
         }, "Corrupted dictionary"},
        {"automaton cycle", [](dd::image& i) {
             // The first character transition below the root leads back to the root.
             const uint32_t count = i.get_u32(i.states);
             for (uint32_t s = 1; s < count; ++s) {
                 const uint32_t record = i.states + 4 + 8 * s;
                 const uint32_t t = record + i.get_u32(record);
                 const uint32_t next = record + 8 + i.get_u32(record + 8);
                 if (t < next && int32_t(i.get_u32(t)) > 0) {
                     i.put_u32(t + 4, 0);
                     break;
                 }
             }
         }, "Corrupted dictionary"},
        {"word info pages", [](dd::image& i) { i.put_u32(i.word_info + 12, 0x01000000); }, "Corrupted dictionary"},
        {"unknown width", [](dd::image& i) { i.put_u32(i.automaton + 4, 0x100008); }, "unrecognized dictionary format"},
        {"no automaton", [](dd::image& i) { i.put_u32(24, 0); }, "unrecognized dictionary format"},
    };
    for (const auto& c : cases) {
        Dictionary dict(City());
        EXPECT_EQ(Failure([&] { dict.Open(); }), "") << c.what;
        c.damage(dict.image);
        EXPECT_EQ(Failure([&] { dict.Open(); }), c.message) << c.what;
    }
}

// A reader over bytes in memory.
class BytesReader : public DictDataReader
{
public:
    explicit BytesReader(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
    uint64_t Size() const override { return bytes_.size(); }
    uint32_t Read(uint64_t offset, void* destination, uint32_t length) const override
    {
        const uint64_t inside = offset < bytes_.size() ? std::min<uint64_t>(length, bytes_.size() - offset) : 0;
        std::memcpy(destination, bytes_.data() + offset, size_t(inside));
        return uint32_t(inside);
    }

private:
    std::vector<unsigned char> bytes_;
};

TEST(DictionarySection, FileModeReadsTheHeadAndStopsAtTheWordLists)
{
    const dd::image image = dd::write(City());
    auto open = [](std::vector<unsigned char> bytes) {
        return Failure([&] {
            CreateFileWordSearcher(boost::shared_ptr<DictDataReader>(new BytesReader(std::move(bytes))), L"ru",
                                   DefaultWordSearchParams, nullptr);
        });
    };
    EXPECT_EQ(open(std::vector<unsigned char>(image.data.begin(), image.data.begin() + 39)),
              "No DictData header in the qzdat file");
    EXPECT_EQ(open(std::vector<unsigned char>(image.data.begin(), image.data.end() - 1)), "Too small qzdat file");
    dd::image shortHead = image;
    shortHead.put_u32(28, shortHead.get_u32(8) - 28 + 1);
    EXPECT_EQ(open(shortHead.data), "Corrupted qzdat file");
    EXPECT_EQ(open(image.data), "WruidPoolAccessor: WruidPool not in memory");
}

// An accessor that reads the section through Read only, as file mode does, and counts reads.
class PagedAccessor : public DictDataAccessor
{
public:
    explicit PagedAccessor(const dd::image& image) : bytes_(image.data)
    {
        head = bytes_.data();
        in_memory = false;
        view = {bytes_.data(), uint32_t(bytes_.size())};
    }
    DruidMapAccessor* GetDruidMapAccessor() const override { return nullptr; }
    WruidPoolAccessor* GetWruidPoolAccessor() const override { return nullptr; }
    uint32_t Read(uint32_t offset, void* destination, uint32_t length) const override
    {
        ++reads;
        const uint32_t inside = offset < bytes_.size() ? std::min<uint32_t>(length, uint32_t(bytes_.size()) - offset) : 0;
        std::memcpy(destination, bytes_.data() + offset, inside);
        return inside;
    }
    mutable int reads = 0;

private:
    std::vector<unsigned char> bytes_;
};

TEST(DruidMap, CachePageSizesAreChecked)
{
    const struct
    {
        uint32_t mapPageSize;
        uint32_t headerPageSize;
        const char* message;
    } cases[] = {{0, 0, "DruidMap must have non-zero page_size for sequential access"},
                 {4096, 2048, "DruidMap has inconsistent page_size"},
                 {8192, 8192, "DruidMapCache: too small page_size"},
                 {3000, 3000, "DruidMapCache: page_size must be a multiple of page_size"},
                 {1024, 1024, ""},
                 {2048, 2048, ""},
                 {4096, 4096, ""}};
    for (const auto& c : cases) {
        dd::image image = dd::write(City());
        image.put_u32(image.druid_map, c.mapPageSize);
        image.put_u32(4, c.headerPageSize);
        PagedAccessor accessor(image);
        EXPECT_EQ(Failure([&] { DruidMapCache cache(&accessor); }), c.message) << c.mapPageSize;
    }
}

TEST(DruidMap, CacheReadsWholePagesAndEvictsTheLeastRecentlyUsed)
{
    dd::model m;
    m.tables = {{"inf:org", 1}};
    for (uint32_t i = 0; i < 3000; ++i)
        m.records.push_back({1, i, {}, 0, false, {}});
    m.druid_map_page_size = 1024;
    const dd::image image = dd::write(m);
    PagedAccessor accessor(image);
    DruidMapCache cache(&accessor);
    EXPECT_EQ(cache.CachePageCount(), 12u); // 3000 entries of 16 bytes in 4096-byte pages
    EXPECT_EQ(cache.LastPageEntries(), 3000u - 11 * 256);
    const int base = accessor.reads;
    for (uint32_t page = 0; page < 10; ++page)
        cache.GetPage(page);
    EXPECT_EQ(accessor.reads - base, 10);
    cache.GetPage(0); // cached: moves to the front
    EXPECT_EQ(accessor.reads - base, 10);
    cache.GetPage(10); // evicts page 1, the least recently used
    cache.GetPage(0);
    EXPECT_EQ(accessor.reads - base, 11);
    cache.GetPage(1);
    EXPECT_EQ(accessor.reads - base, 12);
    EXPECT_EQ(Failure([&] { cache.GetPage(12); }), "DruidMapCache: wrong page index");
    const DruidMapSpan last = cache.GetPage(11);
    EXPECT_EQ(size_t(last.end - last.begin), 16u * (3000 - 11 * 256));
}

TEST(DruidMap, LookupsInMemoryAndThroughTheCache)
{
    // City druids: 1 Lenina (slaves 2, 3), 4 Mira (slave 5), 6 cafe (sub-record 7), 8 and 9 rubrics.
    Dictionary dict(City());
    dict.Open();
    PagedAccessor paged(dict.image);
    DictDataAccessorMemory memory(dict.image.data.data(), uint32_t(dict.image.data.size()));
    DruidMapAccessor cached(&paged);
    for (const DruidMapAccessor* map : {static_cast<const DruidMapAccessor*>(memory.GetDruidMapAccessor()), static_cast<const DruidMapAccessor*>(&cached)}) {
        EXPECT_EQ(map->Locate(Druid(2)).first.get(), 2);
        EXPECT_EQ(map->Locate(Druid(2)).second.get(), 100u);
        EXPECT_EQ(map->Locate(Druid(0)).first.get(), 0);
        EXPECT_EQ(map->FindMasterDruid(Druid(3)).get(), 1u);
        EXPECT_EQ(map->FindMasterDruid(Druid(1)).get(), 0u);
        EXPECT_EQ(map->FindMasterDruid(Druid(0)).get(), 0u);
        EXPECT_EQ(map->FindSlaveDruid(Druid(1)).get(), 4u);
        EXPECT_EQ(map->FindSlaveDruid(Druid(2)).get(), 3u);
        const Metadata metadata(memory.View(), memory.HeaderBlock(HeaderMetadata));
        const RecordTranslator translator(map, &metadata);
        const struct
        {
            uint32_t code, first, end;
        } ranges[] = {{2u << 7 | 3, 1, 4}, {1u << 7 | 1, 1, 4}, {1u << 7, 1, 2}, {5u << 7 | 2, 4, 6}};
        for (const auto& r : ranges) {
            EXPECT_EQ(translator.GetDruidRange(r.code), std::make_pair(r.first, r.end)) << r.code;
        }
        EXPECT_EQ(translator.Translate(Druid(7)).first->GetName(), "inf:org");
    }
    EXPECT_EQ(memory.GetDruidMapAccessor()->FindSlaveDruid(Druid(100)).get(), 0u);
    EXPECT_EQ(Failure([&] { cached.FindSlaveDruid(Druid(100)); }), "FindSlaveDruid: DruidMapEntry not found");
}

TEST(DruidMap, AnEmptyCachedMapFindsNothing)
{
    dd::model m = City();
    m.records.clear();
    const dd::image image = dd::write(m);
    PagedAccessor paged(image);
    DruidMapAccessor cached(&paged);
    EXPECT_EQ(cached.Locate(Druid(1)).first.get(), 0);
    EXPECT_EQ(cached.FindMasterDruid(Druid(1)).get(), 0u);
    EXPECT_EQ(Failure([&] { cached.FindSlaveDruid(Druid(1)); }), "FindSlaveDruid: DruidMapEntry not found");
}

TEST(DictionaryTables, FlagsIdsMastersAndExtensions)
{
    dd::model m;
    m.tables = {{"inf:address_elem", 1, 0, 0, 6}, {"inf:org", 7, 9, 0, 0}, {"inf:street", 7, 0, 0, 2},
                {"inf:rub3", 3, 1, 0, 0}, {"A", 4}, {"B", 5, 0, 4}, {"C", 6, 0, 5}};
    m.records = {{3, 11, {L"X"}, 0, false, {}}, {7, 12, {L"Y"}, 0, false, {}}};
    Dictionary dict(m);
    dict.Open();
    const dd::image& image = dict.image;
    DictDataAccessorMemory accessor(image.data.data(), uint32_t(image.data.size()));
    const Metadata metadata(accessor.View(), accessor.HeaderBlock(HeaderMetadata));
    ASSERT_EQ(metadata.GetTables().size(), 7u);
    EXPECT_EQ(metadata.GetTables()[0].GetFlags(), 0x106u);
    EXPECT_EQ(metadata.GetTables()[1].GetFlags(), 0u);
    EXPECT_EQ(metadata.GetTable(UniSearch::Binary::Fluid(7))->GetName(), "inf:street");
    EXPECT_EQ(metadata.GetTables()[1].GetMasterTable(), nullptr);
    EXPECT_EQ(metadata.GetTables()[3].GetMasterTable()->GetName(), "inf:address_elem");
    EXPECT_EQ(metadata.GetTable(UniSearch::Binary::Fluid(8)), nullptr);
    const Table* A = metadata.GetTable(UniSearch::Binary::Fluid(4));
    const Table* B = metadata.GetTable(UniSearch::Binary::Fluid(5));
    const Table* C = metadata.GetTable(UniSearch::Binary::Fluid(6));
    const TableSetAdjuster adjuster(metadata.GetTableSet());
    EXPECT_EQ(adjuster.Adjust({A}), (TableSet{A, B}));
    EXPECT_EQ(adjuster.Adjust({A, B}), (TableSet{A, B, C}));
    EXPECT_TRUE(adjuster.Adjust({}).empty());
    // Rows of a hidden table are not handed out; 0x202 hides, 0x200 does not.
    EXPECT_EQ(dict.searcher->GetRecord(Druid(2)).first, nullptr);
    EXPECT_EQ(dict.searcher->GetRecord(Druid(1)).first->GetFlags(), 0x200u);
    EXPECT_EQ(dict.searcher->GetRecord(Druid(1)).second.get(), 11u);
}

TEST(WordInformation, VarintsAndStatusBytes)
{
    const struct
    {
        std::vector<uint8_t> bytes;
        int32_t value;
    } cases[] = {{{0x04}, 2}, {{0x05}, -3}, {{0x80, 0x01}, 64}, {{0x81, 0x01}, -65}};
    for (const auto& c : cases) {
        const uint8_t* p = c.bytes.data();
        EXPECT_EQ(ReadSignedVarint(p, c.bytes.data() + c.bytes.size()), c.value);
        EXPECT_EQ(p, c.bytes.data() + c.bytes.size());
    }
    const uint8_t truncated[] = {0x80};
    const uint8_t* p = truncated;
    EXPECT_EQ(ReadVarint(p, truncated + 1), 0u);
    WordInfoReader::HashState state;
    state.holey = 5;
    state.paradigm = 9;
    const uint8_t status[] = {0x69};
    p = status;
    state.Decode(p, status + 1);
    EXPECT_EQ(state.Value(0), 3u);
    EXPECT_EQ(state.holey, 5u);
    EXPECT_EQ(state.paradigm, 9u);
}

TEST(WordInformation, AnotherFormOfAParadigmFindsTheRecords)
{
    dd::model m;
    m.tables = {{"inf:org", 1, 0, 0, 1}};
    m.records = {{1, 1, {L"DOM"}, 0, false, {}}, {1, 2, {L"DOMA"}, 0, false, {}}};
    m.paradigms = {{L"DOM", L"DOMA"}};
    for (uint32_t version : {1u, 3u}) {
        m.word_info_version = version;
        Dictionary dict(m);
        dict.Open();
        const auto found = Search(dict, "inf:org", L"doma", 1, 23);
        EXPECT_EQ(ScoreOf(found, 2), 250u);
        EXPECT_EQ(FlagsOf(found, 2) & HitOtherForm, 0u);
        EXPECT_EQ(ScoreOf(found, 1), 250u);
        EXPECT_NE(FlagsOf(found, 1) & HitOtherForm, 0u);
    }
}

TEST(WordInformation, NoPagesMeansNoEntries)
{
    dd::model m = City();
    Dictionary dict(m);
    dict.image.put_u32(dict.image.word_info + 12, 0);
    dict.image.put_u32(dict.image.word_info + 28, 0);
    dict.Open();
    EXPECT_TRUE(Search(dict, "inf:street", L"lenina", 1, 23).empty());
    std::wostringstream dump;
    DumpWordInfo(dump, {dict.image.data.data(), uint32_t(dict.image.data.size())}, dict.image.word_info);
    EXPECT_NE(dump.str().find(L"holey hashes npages: 0\n"), std::wstring::npos);
}

TEST(WordInformation, DumpWritesHeaderPagesAndEntries)
{
    dd::model m;
    m.tables = {{"inf:org", 1}};
    m.records = {{1, 1, {L"DOM"}, 0, false, {}}};
    m.paradigms = {{L"DOM", L"DOMA"}};
    const dd::image image = dd::write(m);
    std::wostringstream dump;
    DumpWordInfo(dump, {image.data.data(), uint32_t(image.data.size())}, image.word_info);
    const std::wstring expected = L"version : 3\nlanguage :   ru\nholey hashes : 4\nholey hashes npages: 1\n"
                                  L"paradigms : 1\nparadigms npages: 1\nhashes: #\n";
    EXPECT_EQ(dump.str().substr(0, expected.size()), expected);
    EXPECT_NE(dump.str().find(L"       - 16:1:0:1:1\n"), std::wstring::npos);   // the cut-off word
    EXPECT_NE(dump.str().find(L"       - 42:2:1:1:1\n"), std::wstring::npos); // DOM: paradigm 1, flexia 1
    EXPECT_NE(dump.str().find(L"       - 74:3:1:2:1\n"), std::wstring::npos); // DOMA: flexia 2
    EXPECT_NE(dump.str().find(L"       - 1:2:3\n"), std::wstring::npos);      // paradigm 1, form 2, hash 3
    dd::model plain = m;
    plain.word_info_version = 0;
    const dd::image flat = dd::write(plain);
    std::wostringstream header;
    DumpWordInfo(header, {flat.data.data(), uint32_t(flat.data.size())}, flat.word_info);
    const std::wstring text = header.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), L'\n'), 6);
}

} // namespace
