// Language-aware comparison: sorting 100,000 Russian and English names with the Russian
// language's Compare against ICU's Russian collator (ucol_strcoll) sorting the same names in the
// same process. Before timing, our result must be in the language's order and ICU's must agree
// with it but for the few names the two orders rank apart. Goal: at least as fast as ICU.
#include "bench/bench_timing.h"
#include "data/langservice/LangServiceOp.h"
#include "data/langservice/LangServiceOpFactory.h"

#include <benchmark/benchmark.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// A name as both sides read it: wide text for ours, UTF-16 for ICU.
struct Name
{
    std::wstring wide;
    std::u16string utf16;
};

std::vector<Name> MakeNames()
{
    static const wchar_t* const ru[] = {L"ал", L"бе", L"ва", L"го", L"дё", L"ел", L"жу", L"зи", L"ик", L"ло",
                                        L"мы", L"ню", L"оп", L"ря", L"си", L"ту", L"фе", L"хо", L"цы", L"ча",
                                        L"ша", L"щё", L"эх", L"юр", L"як", L"ЁЖ", L"Ми", L"Ст", L"Пр", L"Но"};
    static const wchar_t* const en[] = {L"an", L"be", L"co", L"de", L"el", L"fi", L"ga", L"ho", L"in", L"jo",
                                        L"ka", L"li", L"mo", L"ne", L"or", L"pa", L"qu", L"ri", L"st", L"th",
                                        L"um", L"vi", L"we", L"xa", L"yo", L"Ze", L"Ma", L"St", L"Pa", L"No"};
    std::mt19937 rng(20141231);
    std::uniform_int_distribution<int> syllable(0, 29), length(2, 6), digits(0, 9);
    std::vector<Name> names;
    names.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
        const auto& pool = (i % 2 == 0) ? ru : en;
        Name name;
        for (int n = length(rng); n > 0; --n)
            name.wide += pool[syllable(rng)];
        if (digits(rng) == 0)
            name.wide += L" " + std::to_wstring(syllable(rng) * 7);
        for (wchar_t c : name.wide)
            name.utf16 += char16_t(c); // every character here lies in the Basic Multilingual Plane
        names.push_back(std::move(name));
    }
    return names;
}

const std::vector<Name>& Names()
{
    static const std::vector<Name> names = MakeNames();
    return names;
}

UCollator* Collator()
{
    static UCollator* collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* c = ucol_open("ru", &status);
        // Letter case ignored, as the language's comparison does.
        if (c)
            ucol_setStrength(c, UCOL_SECONDARY);
        return U_SUCCESS(status) ? c : nullptr;
    }();
    return collator;
}

std::vector<Name> SortOurs(std::vector<Name> names)
{
    const LangService::LangServiceOp& op = *LangService::LangServiceOpFactory::GetRussianLangServiceOp();
    std::sort(names.begin(), names.end(),
              [&op](const Name& a, const Name& b) { return op.Compare(a.wide, b.wide) < 0; });
    return names;
}

std::vector<Name> SortIcu(std::vector<Name> names)
{
    UCollator* collator = Collator();
    std::sort(names.begin(), names.end(), [collator](const Name& a, const Name& b) {
        return ucol_strcoll(collator, reinterpret_cast<const UChar*>(a.utf16.data()), int32_t(a.utf16.size()),
                            reinterpret_cast<const UChar*>(b.utf16.data()), int32_t(b.utf16.size())) == UCOL_LESS;
    });
    return names;
}

void BM_SortLanguageCompare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SortOurs(Names()));
    state.SetItemsProcessed(state.iterations() * std::int64_t(Names().size()));
}

void BM_SortIcuCollator(benchmark::State& state)
{
    if (!Collator())
        state.SkipWithError("no ICU collator for ru");
    for (auto _ : state)
        benchmark::DoNotOptimize(SortIcu(Names()));
    state.SetItemsProcessed(state.iterations() * std::int64_t(Names().size()));
}

BENCHMARK(BM_SortLanguageCompare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortIcuCollator)->Unit(benchmark::kMillisecond);

// Our sort must give the language's order and ICU's must agree with it on nearly every
// neighbouring pair (the two orders differ on a few letters, so a small share may disagree).
void CheckOrders()
{
    bench_goal::require(Collator() != nullptr, "ICU has no collator for ru");
    const LangService::LangServiceOp& op = *LangService::LangServiceOpFactory::GetRussianLangServiceOp();
    const std::vector<Name> sorted = SortOurs(Names());
    const bool inOrder = std::is_sorted(sorted.begin(), sorted.end(),
                                        [&op](const Name& a, const Name& b) { return op.Compare(a.wide, b.wide) < 0; });
    const std::vector<Name> byIcu = SortIcu(Names());
    std::size_t same = 0, icuPairsInOurOrder = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (op.Compare(sorted[i].wide, byIcu[i].wide) == 0)
            ++same;
        if (i > 0 && op.Compare(byIcu[i - 1].wide, byIcu[i].wide) <= 0)
            ++icuPairsInOurOrder;
    }
    const double agreeing = double(icuPairsInOurOrder) / double(sorted.size() - 1);
    std::printf("collate: 100000 names; ICU's result equal at %.1f%% of positions, %.2f%% of its neighbours in the "
                "language's order\n",
                100.0 * double(same) / double(sorted.size()), 100.0 * agreeing);
    bench_goal::require(inOrder, "our sorted names are not in the language's order");
    bench_goal::requireSame(agreeing >= 0.99, "the order of the sorted names");
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CheckOrders();
    benchmark::RunSpecifiedBenchmarks();
    bench_timing::compare("collation sort of 100000 names", "ICU",
                          bench_goal::pairedSecondsPerCall([] { return SortOurs(Names()).size(); },
                                                           [] { return SortIcu(Names()).size(); }, 3),
                          bench_goal::Direction::AtLeast, 1, "ICU compares with ucol_strcoll, without sort keys");
    benchmark::Shutdown();
    return 0;
}
