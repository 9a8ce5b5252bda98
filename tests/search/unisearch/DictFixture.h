#pragma once

#include "search/unisearch/DictData.h"
#include "search/unisearch/DictionaryUnit.h"
#include "tools/datafile_builder/dict_data_writer.h"

#include <boost/shared_ptr.hpp>

#include <set>
#include <string>
#include <vector>

namespace dictfixture {

namespace dd = datafile_builder::dict_data;

inline std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// A small city: streets with houses under them, organizations with a sub-record, rubrics.
inline dd::model City()
{
    dd::model m;
    m.tables = {{"inf:street", 1, 0, 0, 0}, {"inf:address_elem", 2, 1, 0, 0}, {"inf:org", 3, 0, 0, 0},
                {"inf:rub3", 4, 0, 0, 0}};
    dd::record lenina{1, 10, {L"ULITSA", L"LENINA"}, 0, false, {}};
    lenina.slaves.push_back({2, 100, {L"12"}, 0, false, {}});
    lenina.slaves.push_back({2, 101, {L"14A"}, 0, false, {}});
    dd::record mira{1, 11, {L"PROSPEKT", L"MIRA"}, 0, false, {}};
    mira.slaves.push_back({2, 102, {L"12"}, 0, false, {}});
    dd::record cafe{3, 500, {L"CAFE", L"MOSKVA"}, 1, false, {}};
    cafe.slaves.push_back({3, 501, {L"COFFEE"}, 0, true, {}});
    m.records = {lenina, mira, cafe, {4, 7, {L"RESTAURANTS"}, 0, false, {}}, {4, 8, {L"CAFES"}, 0, false, {}}};
    return m;
}

// The section of a model with the word searcher over it; the bytes live in the fixture.
struct Dictionary
{
    explicit Dictionary(const dd::model& m) : image(dd::write(m)) {}
    void Open()
    {
        searcher = UniSearch::Dictionary::CreateMemoryWordSearcher(
            image.data.data(), uint32_t(image.data.size()), L"ru",
            UniSearch::Dictionary::Impl::DefaultWordSearchParams, nullptr);
    }
    const UniSearch::Dictionary::Table* TableNamed(const std::string& name) const
    {
        for (const auto* table : searcher->GetTables())
            if (table->GetName() == name)
                return table;
        return nullptr;
    }

    dd::image image;
    boost::shared_ptr<UniSearch::Dictionary::WordSearcher> searcher;
};

// (druidBegin, score) of every match of a word result, in cursor order.
struct Found
{
    uint32_t druid;
    uint32_t score;
    uint32_t flags;
    uint32_t position;
    bool operator<(const Found& other) const { return druid < other.druid; }
};

inline std::vector<Found> Matches(const UniSearch::Dictionary::WordSearchResult& result)
{
    std::vector<Found> found;
    auto cursor = result.MakeCursor();
    for (auto* m = cursor->Current(); m; m = cursor->NextGroup()) {
        for (auto* o = m; o; o = cursor->NextInGroup())
            found.push_back({o->druidBegin, o->listValueA, o->listValueB, o->matchCode});
    }
    return found;
}

} // namespace dictfixture
