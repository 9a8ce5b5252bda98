// The text handling of searches and filters against the libraries a developer would reach for.
// Three goal lines:
// - normalize: 200,000 seeded words upper-cased and rewritten by 40 replacement rules, against an
//   ICU Transliterator "::Any-Upper;" followed by the same rules, longest source first (ICU takes
//   the first rule that matches, so that is the longest one, as ours does). Ours at most half ICU's
//   time.
// - split: 100,000 phrases cut into words, against ICU's word BreakIterator. ICU keeps no hyphenated
//   compounds or number ranges together; every phrase without them must give the same words on
//   both sides. Ours at most ICU's time.
// - schedules: 10,000 working-hours documents read into schedules, against libxml2 parsing the
//   same documents (UTF-8, from memory) and collecting the same intervals. Ours (which also
//   converts each document from UTF-32) at most half libxml2's time.
// Every pair is checked for equal results before anything is timed.
#include "bench/bench_goal.h"

#include "data/langservice/LangServiceOpFactory.h"
#include "data/unicore/text.h"
#include "search/unifilter/qzdat/WorkTimeInfo.h"
#include "search/unisearch/dictionary/TextNormalizers.h"
#include "search/unisearch/utilities/PhraseSplitter.h"

#include <boost/make_shared.hpp>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <unicode/brkiter.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Rules = std::vector<std::pair<std::wstring, std::wstring>>;

const std::wstring kLower = L"абвгдеёжзийклмнопрстуфхцчшщъыьэюяabcdefghijklmnopqrstuvwxyz";

std::wstring Word(std::mt19937& rng, int min_length, int max_length)
{
    std::uniform_int_distribution<int> length(min_length, max_length), letter(0, int(kLower.size()) - 1);
    std::wstring word;
    for (int n = length(rng); n > 0; --n)
        word += kLower[std::size_t(letter(rng))];
    return word;
}

icu::UnicodeString Icu(const std::wstring& text)
{
    return icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()), int32_t(text.size()));
}

std::wstring Wide(const icu::UnicodeString& text)
{
    std::wstring wide(std::size_t(text.countChar32()), L'\0');
    UErrorCode status = U_ZERO_ERROR;
    text.toUTF32(reinterpret_cast<UChar32*>(&wide[0]), int32_t(wide.size()), status);
    return wide;
}

// ---- normalize -----------------------------------------------------------------------------

// 40 rules over upper-case letters: the usual spelling variants of a city's dictionary (Ё as Е,
// hard and soft signs dropped, doubled letters single, some Latin pairs), sources of one to three
// letters.
Rules NormalizerRules()
{
    return {
        {L"Ё", L"Е"},   {L"Ъ", L""},     {L"Ь", L""},     {L"Й", L"И"},    {L"ЬЕ", L"Е"},  {L"ЪЕ", L"Е"},
        {L"ЬЁ", L"Е"},  {L"СС", L"С"},   {L"НН", L"Н"},   {L"ЛЛ", L"Л"},   {L"ММ", L"М"},  {L"ТТ", L"Т"},
        {L"РР", L"Р"},  {L"ПП", L"П"},   {L"ФФ", L"Ф"},   {L"КК", L"К"},   {L"ЖЖ", L"Ж"},  {L"ЗЗ", L"З"},
        {L"ТСЯ", L"ЦА"}, {L"ТЬСЯ", L"ЦА"}, {L"ЕГО", L"ЕВО"}, {L"ОГО", L"ОВО"}, {L"ЩЬ", L"Щ"}, {L"ЧЬ", L"Ч"},
        {L"SS", L"S"},  {L"LL", L"L"},   {L"PH", L"F"},   {L"CK", L"K"},   {L"QU", L"KV"}, {L"TH", L"T"},
        {L"SCH", L"SH"}, {L"TCH", L"CH"}, {L"OO", L"U"},  {L"EE", L"I"},   {L"Y", L"I"},   {L"W", L"V"},
        {L"X", L"KS"},  {L"ЭЙ", L"ЕЙ"},  {L"ЫЙ", L"ИЙ"},  {L"ИЙ", L"И"},
    };
}

// The ICU rules: upper-case first, then every rule, longest source first.
icu::UnicodeString IcuRules(Rules rules)
{
    std::stable_sort(rules.begin(), rules.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    std::wstring text = L"::Any-Upper;\n";
    const auto quoted = [](const std::wstring& s) {
        std::wstring out;
        char escape[16];
        for (const wchar_t c : s) {
            std::snprintf(escape, sizeof escape, "\\u%04X", unsigned(c));
            out += std::wstring(escape, escape + std::strlen(escape));
        }
        return out;
    };
    for (const auto& rule : rules)
        text += quoted(rule.first) + L" > " + quoted(rule.second) + L";\n";
    return Icu(text);
}

struct NormalizeSides
{
    std::vector<std::wstring> words;
    boost::shared_ptr<UniSearch::Dictionary::Impl::TextNormalizerImpl> ours;
    std::unique_ptr<icu::Transliterator> icu;

    NormalizeSides()
    {
        std::mt19937 rng(20261218);
        for (int k = 0; k < 200000; ++k)
            words.push_back(Word(rng, 3, 12));
        const Rules rules = NormalizerRules();
        ours = UniSearch::Dictionary::Impl::MakeTextNormalizer();
        ours->normalizers.push_back(
            UniSearch::Dictionary::Impl::MakeSystemUppercaser(LangService::LangServiceOpFactory::GetRussianLangServiceOp()));
        ours->normalizers.push_back(boost::make_shared<UniSearch::Dictionary::Impl::SimpleNormalizer>(rules));
        UParseError where;
        UErrorCode status = U_ZERO_ERROR;
        icu.reset(icu::Transliterator::createFromRules("bench", IcuRules(rules), UTRANS_FORWARD, where, status));
        bench_goal::require(U_SUCCESS(status) && icu, std::string("ICU takes the rules: ") + u_errorName(status));
    }

    std::size_t Ours(std::vector<std::wstring>* out = nullptr) const
    {
        std::size_t units = 0;
        for (const std::wstring& word : words) {
            const std::wstring normal = ours->Normalize(word);
            units += normal.size();
            if (out != nullptr)
                out->push_back(normal);
        }
        return units;
    }

    std::size_t Theirs(std::vector<std::wstring>* out = nullptr) const
    {
        std::size_t units = 0;
        for (const std::wstring& word : words) {
            icu::UnicodeString text = Icu(word);
            icu->transliterate(text);
            units += std::size_t(text.length());
            if (out != nullptr)
                out->push_back(Wide(text));
        }
        return units;
    }
};

// ---- split ---------------------------------------------------------------------------------

struct SplitSides
{
    std::vector<std::wstring> phrases;
    // Phrases with a compound or a range, which ICU cuts apart.
    std::vector<bool> joined;
    boost::shared_ptr<UniSearch::Utilities::PhraseSplitter> ours;
    std::unique_ptr<icu::BreakIterator> icu;

    SplitSides()
    {
        std::mt19937 rng(1812);
        std::vector<std::wstring> vocabulary;
        for (int k = 0; k < 5000; ++k)
            vocabulary.push_back(k % 10 == 0 ? std::to_wstring(k / 10 + 1) : Word(rng, 2, 10));
        std::uniform_int_distribution<int> count(2, 6), pick(0, int(vocabulary.size()) - 1), percent(0, 99);
        for (int k = 0; k < 100000; ++k) {
            std::set<int> used;
            std::wstring phrase;
            for (int n = count(rng); n > 0; --n) {
                int w = pick(rng);
                while (!used.insert(w).second)
                    w = pick(rng);
                if (!phrase.empty())
                    phrase += percent(rng) < 20 ? L", " : L" ";
                phrase += vocabulary[std::size_t(w)];
            }
            const int extra = percent(rng);
            if (extra < 5)
                phrase += L" северо-западный";
            else if (extra < 10)
                phrase += L" 12-14";
            phrases.push_back(phrase);
            joined.push_back(extra < 10);
        }
        ours = UniSearch::Utilities::MakeEuropeanPhraseSplitter(
            LangService::LangServiceOpFactory::GetRussianLangServiceOp(), {{L"северо", L"западный"}}, L"", L"-", L"");
        UErrorCode status = U_ZERO_ERROR;
        icu.reset(icu::BreakIterator::createWordInstance(icu::Locale("ru"), status));
        bench_goal::require(U_SUCCESS(status) && icu, "ICU makes a word break iterator");
    }

    std::vector<std::wstring> Ours(std::size_t k) const
    {
        std::vector<UniSearch::Utilities::SplitWord> words;
        int main_count = 0;
        ours->Split(phrases[k], words, main_count);
        std::vector<std::wstring> out;
        for (auto& word : words)
            out.push_back(std::move(word.first));
        return out;
    }

    std::vector<std::wstring> Theirs(std::size_t k) const
    {
        const icu::UnicodeString text = Icu(phrases[k]);
        icu->setText(text);
        std::vector<std::wstring> out;
        int32_t start = icu->first();
        for (int32_t end = icu->next(); end != icu::BreakIterator::DONE; start = end, end = icu->next())
            if (icu->getRuleStatus() != UBRK_WORD_NONE)
                out.push_back(Wide(text.tempSubStringBetween(start, end)));
        return out;
    }

    std::size_t AllOurs() const
    {
        std::size_t words = 0;
        for (const std::wstring& phrase : phrases) {
            std::vector<UniSearch::Utilities::SplitWord> split;
            int main_count = 0;
            ours->Split(phrase, split, main_count);
            words += split.size();
        }
        return words;
    }

    std::size_t AllTheirs() const
    {
        std::size_t words = 0;
        for (std::size_t k = 0; k < phrases.size(); ++k)
            words += Theirs(k).size();
        return words;
    }
};

// ---- schedules -----------------------------------------------------------------------------

// One interval as both sides report it: day (0 Monday), from and to as hh*60+mm.
using DayInterval = std::tuple<int, int, int>;

std::wstring Clock(int minutes)
{
    wchar_t text[8];
    std::swprintf(text, 8, L"%02d:%02d", minutes / 60, minutes % 60);
    return text;
}

std::vector<std::wstring> ScheduleDocuments()
{
    static const wchar_t* const labels[] = {L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat", L"Sun"};
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> kind(0, 4), half_hour(0, 47), percent(0, 99);
    std::vector<std::wstring> documents;
    for (int k = 0; k < 10000; ++k) {
        std::wstring xml = L"<schedule>";
        const int shape = kind(rng);
        for (int d = 0; d < 7; ++d) {
            if (shape != 2 && percent(rng) < 15)
                continue;   // a day off
            xml += std::wstring(L"<day label=\"") + labels[d] + L"\">";
            const auto hours = [&](int from, int to) {
                xml += L"<working_hours from=\"" + Clock(from) + L"\" to=\"" + Clock(to) + L"\"/>";
            };
            const int open = 6 * 60 + 30 * (half_hour(rng) % 8);
            switch (shape) {
            case 0: // lunch break
                hours(open, 13 * 60);
                hours(14 * 60, 18 * 60 + 30 * (half_hour(rng) % 6));
                break;
            case 1: // past midnight
                hours(18 * 60 + 30 * (half_hour(rng) % 8), 30 * (half_hour(rng) % 8));
                break;
            case 2: // round the clock
                hours(0, 24 * 60);
                break;
            default:
                hours(open, open + 30 * (4 + half_hour(rng) % 24));
                break;
            }
            xml += L"</day>";
        }
        documents.push_back(xml + L"</schedule>");
    }
    return documents;
}

std::vector<DayInterval> OurIntervals(const UniFilter::Qzdat::WorkTimeInfoImpl& schedule)
{
    std::vector<DayInterval> out;
    for (int d = 0; d < 7; ++d)
        for (std::uint32_t k = schedule.day_start[std::size_t(d)]; k < schedule.day_start[std::size_t(d) + 1]; ++k) {
            const auto& i = schedule.intervals[k];
            out.emplace_back(d, i.from_hour * 60 + i.from_minute, i.to_hour * 60 + i.to_minute);
        }
    return out;
}

// libxml2's reading of one document: the same days, times, midnight split and order.
std::vector<DayInterval> LibxmlIntervals(const std::string& utf8)
{
    static const char* const labels[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    std::vector<DayInterval> out;
    xmlDocPtr document = xmlReadMemory(utf8.data(), int(utf8.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (document == nullptr)
        return out;
    const xmlNode* root = xmlDocGetRootElement(document);
    const auto attribute = [](const xmlNode* node, const char* name) {
        for (const xmlAttr* a = node->properties; a != nullptr; a = a->next)
            if (std::strcmp(reinterpret_cast<const char*>(a->name), name) == 0 && a->children != nullptr)
                return reinterpret_cast<const char*>(a->children->content);
        return static_cast<const char*>(nullptr);
    };
    const auto minutes = [](const char* text) {
        const char* colon = std::strchr(text, ':');
        return int(std::strtol(text, nullptr, 10)) * 60 + int(std::strtol(colon + 1, nullptr, 10));
    };
    for (const xmlNode* day = root != nullptr ? root->children : nullptr; day != nullptr; day = day->next) {
        if (day->type != XML_ELEMENT_NODE || std::strcmp(reinterpret_cast<const char*>(day->name), "day") != 0)
            continue;
        const char* label = attribute(day, "label");
        const int d = int(std::find_if(std::begin(labels), std::end(labels),
                                       [&](const char* l) { return label != nullptr && std::strcmp(l, label) == 0; }) -
                          std::begin(labels));
        for (const xmlNode* hours = day->children; hours != nullptr; hours = hours->next) {
            if (hours->type != XML_ELEMENT_NODE)
                continue;
            const int from = minutes(attribute(hours, "from")), to = minutes(attribute(hours, "to"));
            if (to > from) {
                out.emplace_back(d, from, to);
            } else if (to < from) {
                out.emplace_back(d, from, 24 * 60);
                if (to != 0)
                    out.emplace_back((d + 1) % 7, 0, to);
            }
        }
    }
    xmlFreeDoc(document);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    xmlInitParser();

    const NormalizeSides normalize;
    std::vector<std::wstring> ourWords, icuWords;
    normalize.Ours(&ourWords);
    normalize.Theirs(&icuWords);
    bench_goal::requireSame(ourWords == icuWords, "the normalised words");
    const auto normalized = bench_goal::pairedSecondsPerCall([&] { return normalize.Ours(); },
                                                             [&] { return normalize.Theirs(); }, 5, 0.3);
    std::printf("200,000 words: ours %.1f ms, ICU %.1f ms\n", normalized.first * 1e3, normalized.second * 1e3);
    bench_goal::ratio("normalize", "icu", normalized.first / normalized.second, bench_goal::Direction::AtMost, 0.5);

    const SplitSides split;
    std::size_t compared = 0;
    for (std::size_t k = 0; k < split.phrases.size(); ++k)
        if (!split.joined[k]) {
            bench_goal::requireSame(split.Ours(k) == split.Theirs(k), "the words of a phrase");
            ++compared;
        }
    std::printf("phrases compared word by word: %zu of %zu\n", compared, split.phrases.size());
    const auto splits = bench_goal::pairedSecondsPerCall([&] { return split.AllOurs(); },
                                                         [&] { return split.AllTheirs(); }, 5, 0.3);
    std::printf("100,000 phrases: ours %.1f ms, ICU %.1f ms\n", splits.first * 1e3, splits.second * 1e3);
    bench_goal::ratio("split", "icu", splits.first / splits.second, bench_goal::Direction::AtMost, 1.0,
                      "ICU keeps no compounds or ranges");

    const std::vector<std::wstring> documents = ScheduleDocuments();
    std::vector<std::string> utf8;
    for (const std::wstring& document : documents)
        utf8.push_back(unicore::utf32_to_utf8(document.c_str()));
    for (std::size_t k = 0; k < documents.size(); ++k)
        bench_goal::requireSame(OurIntervals(UniFilter::Qzdat::WorkTimeInfoImpl(documents[k].c_str())) ==
                                    LibxmlIntervals(utf8[k]),
                                "the intervals of a schedule");
    const auto schedules = bench_goal::pairedSecondsPerCall(
        [&] {
            std::size_t intervals = 0;
            for (const std::wstring& document : documents)
                intervals += UniFilter::Qzdat::WorkTimeInfoImpl(document.c_str()).intervals.size();
            return intervals;
        },
        [&] {
            std::size_t intervals = 0;
            for (const std::string& document : utf8)
                intervals += LibxmlIntervals(document).size();
            return intervals;
        },
        5, 0.3);
    std::printf("10,000 schedules: ours %.1f ms, libxml2 %.1f ms\n", schedules.first * 1e3, schedules.second * 1e3);
    bench_goal::ratio("schedules", "libxml2", schedules.first / schedules.second, bench_goal::Direction::AtMost, 0.5);
    xmlCleanupParser();
    return 0;
}
