// The full-text phrase search against SQLite FTS5 on the same documents, and the bounded hit
// buffer against a priority-queue top-k. Prints the time per phrase and per hit and the goals.
//
// The city is synthetic, written by the dictionary writer: streets with numbered houses,
// organizations named by two words, rubrics. Both sides index the same documents; FTS5 gets
// every word as a prefix query with the typos spelt right, ours gets the typos.
#include "bench/bench_goal.h"
#include "data/langservice/LangServiceOpFactory.h"
#include "search/unisearch/DictionaryUnit.h"
#include "search/unisearch/utilities/PhraseSplitter.h"
#include "search/unisearch/SearchBuffers.h"
#include "search/unisearch/Structural.h"
#include "tools/datafile_builder/dict_data_writer.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <queue>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace dd = datafile_builder::dict_data;
using namespace UniSearch;

std::string Narrow(const std::wstring& w)
{
    return std::string(w.begin(), w.end());
}

// Pronounceable upper-case words.
std::wstring MakeWord(std::mt19937& random, int syllables)
{
    static const wchar_t consonants[] = L"BCDFGKLMNPRSTVZ";
    static const wchar_t vowels[] = L"AEIOU";
    std::wstring word;
    for (int i = 0; i < syllables; ++i) {
        word += consonants[random() % 15];
        word += vowels[random() % 5];
    }
    return word;
}

struct City
{
    dd::model model;
    std::vector<std::wstring> documents; // the FTS5 side, one row per record
    std::vector<std::wstring> streets, orgWords, rubrics;
    std::vector<std::pair<std::wstring, std::wstring>> orgs;
};

City MakeCity()
{
    std::mt19937 random(41);
    City city;
    dd::model& m = city.model;
    m.tables = {{"inf:street", 1}, {"inf:address_elem", 2, 1}, {"inf:org", 3}, {"inf:rub3", 4}};
    std::set<std::wstring> used;
    auto fresh = [&](int syllables) {
        for (;;) {
            std::wstring w = MakeWord(random, syllables);
            if (used.insert(w).second)
                return w;
        }
    };
    for (uint32_t s = 0; s < 3000; ++s) {
        city.streets.push_back(fresh(3 + int(s % 2)));
        dd::record street{1, s, {city.streets.back()}, 0, false, {}};
        city.documents.push_back(city.streets.back());
        for (uint32_t h = 1; h <= 20; ++h) {
            street.slaves.push_back({2, s * 100 + h, {std::to_wstring(h)}, 0, false, {}});
            city.documents.push_back(city.streets.back() + L" " + std::to_wstring(h));
        }
        m.records.push_back(street);
    }
    for (int i = 0; i < 4000; ++i)
        city.orgWords.push_back(fresh(3));
    for (int i = 0; i < 200; ++i)
        city.rubrics.push_back(fresh(4));
    for (uint32_t o = 0; o < 60000; ++o) {
        const std::wstring a = city.orgWords[random() % city.orgWords.size()];
        const std::wstring b = city.orgWords[random() % city.orgWords.size()];
        m.records.push_back({3, o, {a, b}, 0, false, {}});
        city.orgs.push_back({a, b});
        city.documents.push_back(a + L" " + b);
    }
    for (uint32_t r = 0; r < city.rubrics.size(); ++r) {
        m.records.push_back({4, r, {city.rubrics[r]}, 0, false, {}});
        city.documents.push_back(city.rubrics[r]);
    }
    return city;
}

struct Phrase
{
    std::wstring ours;   // with the typo when there is one
    std::string theirs;  // FTS5 prefix query, spelt right
};

std::vector<Phrase> MakePhrases(const City& city)
{
    std::mt19937 random(7);
    std::vector<Phrase> phrases;
    auto typo = [&](std::wstring w) {
        w[w.size() / 2] = w[w.size() / 2] == L'A' ? L'O' : L'A';
        return w;
    };
    for (int i = 0; i < 1000; ++i) {
        std::vector<std::wstring> words;
        std::vector<bool> prefixOnly;
        if (i % 3 == 0) {
            const std::wstring& s = city.streets[random() % city.streets.size()];
            words = {s.substr(0, s.size() - 1), std::to_wstring(1 + random() % 20)};
        } else if (i % 3 == 1) {
            const auto& org = city.orgs[random() % city.orgs.size()];
            words = {org.first, org.second};
        } else {
            words = {city.rubrics[random() % city.rubrics.size()]};
        }
        Phrase p;
        const bool withTypo = i % 5 == 4;
        for (size_t k = 0; k < words.size(); ++k) {
            p.ours += (k ? L" " : L"") + (withTypo && k == 0 && words[k].size() >= 5 ? typo(words[k]) : words[k]);
            p.theirs += (k ? " " : "") + Narrow(words[k]) + "*";
        }
        phrases.push_back(p);
    }
    return phrases;
}

class Fts5
{
public:
    explicit Fts5(const std::vector<std::wstring>& documents)
    {
        if (sqlite3_open(":memory:", &db_) != SQLITE_OK)
            throw std::runtime_error("sqlite open");
        Exec("CREATE VIRTUAL TABLE docs USING fts5(body, prefix='2 3 4')");
        Exec("BEGIN");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db_, "INSERT INTO docs(body) VALUES(?)", -1, &insert, nullptr);
        for (const std::wstring& d : documents) {
            const std::string text = Narrow(d);
            sqlite3_bind_text(insert, 1, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        Exec("COMMIT");
        sqlite3_prepare_v2(db_, "SELECT rowid FROM docs WHERE docs MATCH ? ORDER BY rank LIMIT 1000", -1, &query_,
                           nullptr);
    }
    ~Fts5()
    {
        sqlite3_finalize(query_);
        sqlite3_close(db_);
    }
    size_t Search(const std::string& match)
    {
        sqlite3_bind_text(query_, 1, match.c_str(), int(match.size()), SQLITE_TRANSIENT);
        size_t rows = 0;
        while (sqlite3_step(query_) == SQLITE_ROW)
            ++rows;
        sqlite3_reset(query_);
        return rows;
    }

private:
    void Exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* query_ = nullptr;
};

double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

bool PhraseGoals()
{
    const City city = MakeCity();
    const dd::image image = dd::write(city.model);
    const auto words = Dictionary::CreateMemoryWordSearcher(image.data.data(), uint32_t(image.data.size()), L"ru",
                                                            Dictionary::Impl::DefaultWordSearchParams, nullptr);
    const auto splitter = Dictionary::CreatePhraseSplitter(image.data.data(), uint32_t(image.data.size()), L"ru");
    Structural::TableOptionMap options;
    for (const auto* table : words->GetTables())
        options[table] = table->GetName() == "inf:address_elem" ? Structural::TableOptionNeedsParent : 0;
    const auto legacy = Structural::CreateLegacySearcher(options, LangService::LangServiceOpFactory::GetLangServiceOp(L"ru"),
                                                         words, splitter);
    Fts5 fts(city.documents);
    const std::vector<Phrase> phrases = MakePhrases(city);
    const Structural::LegacySearchParams params{19, 1000, 0x20000};
    bool same = true;
    for (size_t i = 0; i < phrases.size(); i += 5)
        same = same && !legacy->Search(phrases[i].ours, params, &Structural::PositionalSearchParams::defaults_, nullptr)
                            ->records.empty() && fts.Search(phrases[i].theirs) > 0;
    bench_goal::requireSame(same, "which phrases find something");

    std::vector<double> ours, theirs;
    for (const Phrase& p : phrases) {
        const auto times = bench_goal::pairedSecondsPerCall(
            [&] { return legacy->Search(p.ours, params, &Structural::PositionalSearchParams::defaults_, nullptr)->records.size(); },
            [&] { return fts.Search(p.theirs); }, 3, 0.002);
        ours.push_back(times.first);
        theirs.push_back(times.second);
    }
    double sumOurs = 0, sumTheirs = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
        sumOurs += ours[i];
        sumTheirs += theirs[i];
    }
    std::printf("phrase search: ours %.3f ms, fts5 %.3f ms per phrase (%zu documents)\n",
                1e3 * sumOurs / double(ours.size()), 1e3 * sumTheirs / double(theirs.size()), city.documents.size());
    const bool mean = bench_goal::ratio("fulltext_phrase_mean", "fts5", sumOurs / sumTheirs,
                                        bench_goal::Direction::AtMost, 1.0, "ours also tolerates one typo in 20%");
    const bool p95 = bench_goal::ratio("fulltext_phrase_p95", "fts5", Percentile(ours, 0.95) / Percentile(theirs, 0.95),
                                       bench_goal::Direction::AtMost, 1.5);
    return mean && p95;
}

bool BufferGoal()
{
    Dictionary::Impl::my::TableImpl table("inf:org", Binary::Fluid(1), 0);
    const std::vector<Structural::TableNode> nodes = {{&table, 1, 1, 1, 0}};
    std::mt19937 random(3);
    std::vector<Structural::SearchHit> hits;
    for (uint32_t i = 0; i < 1000000; ++i)
        hits.push_back({i + 1, 0, uint32_t(random()), i, 0, 0x10000, 0});
    auto ours = [&] {
        Structural::Impl::LimitedSearchBuffer buffer(1000, Structural::MakeArrayView(nodes));
        for (const auto& hit : hits)
            buffer.Add(hit, &table);
        return buffer.Hits();
    };
    auto worse = [](const Structural::SearchHit& a, const Structural::SearchHit& b) {
        return Structural::RankGreater(a, b);
    };
    auto theirs = [&] {
        std::priority_queue<Structural::SearchHit, std::vector<Structural::SearchHit>, decltype(worse)> top(worse);
        for (const auto& hit : hits) {
            if (top.size() < 1000)
                top.push(hit);
            else if (Structural::RankGreater(hit, top.top())) {
                top.pop();
                top.push(hit);
            }
        }
        std::vector<Structural::SearchHit> kept;
        for (; !top.empty(); top.pop())
            kept.push_back(top.top());
        return kept;
    };
    std::set<uint32_t> a, b;
    for (const auto& hit : ours())
        a.insert(hit.record);
    for (const auto& hit : theirs())
        b.insert(hit.record);
    bench_goal::requireSame(a == b, "the kept hits");
    const auto times = bench_goal::pairedSecondsPerCall([&] { return ours().size(); }, [&] { return theirs().size(); });
    std::printf("bounded buffer: ours %.3f ms, priority queue %.3f ms per 10^6 hits\n", 1e3 * times.first,
                1e3 * times.second);
    return bench_goal::ratio("fulltext_buffer", "priority_queue", times.first / times.second,
                             bench_goal::Direction::AtMost, 1.5);
}

} // namespace

int main()
{
    const bool buffer = BufferGoal();
    const bool phrases = PhraseGoals();
    return buffer && phrases ? 0 : 1;
}
