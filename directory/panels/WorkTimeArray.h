#pragma once

#include <QDateTime>
#include <QList>

#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <mutex>
#include <vector>

namespace VortData {
class vort_data_file;
}

namespace Directory {

// The working hours of one working-time row packed for list filters: per weekday (0 Monday .. 6
// Sunday) a word of two intervals, each a start and an end in quarter-hours since 00:00 (end 96
// = 24:00): bits 31-24 and 23-16 the first interval, 15-8 and 7-0 the second. 0 is a day off,
// 0x00600000 (00:00 to 24:00) the only word that is "all day round".
struct WorkTimeWeek
{
    static constexpr std::uint32_t NotLoaded = 0xBABABABAu;
    static constexpr std::uint32_t AllDayRound = 0x00600000u;

    // Null: the not-loaded week; a text: the week packed from it.
    explicit WorkTimeWeek(const char* xml);
    // Packs working-hours XML (UTF-8, zero-terminated) into the week: a day's first
    // "working_hours" element fills the first interval, every later one the second. An element
    // without a readable start is skipped, a missing end is 24:00 and so is an end of 00:00.
    // Days with another label than "Mon" .. "Sun" are skipped.
    void Parse(const char* xml);
    bool IsLoaded() const { return words[0] != NotLoaded; }
    // Whether the day's word holds the quarter `quarter` (0 to 95): starts included, ends not.
    static bool HoldsQuarter(std::uint32_t word, int quarter);
    bool IsWorkingNow() const;

    std::uint32_t words[7];
};

// The day index of a label: 0 to 6 for "Mon" .. "Sun", 1000 for null or anything else.
int WorkTimeDayIndex(const char* label);

// The process-wide cache of packed weeks, entry i for working-time row i of the open city, each
// parsed the first time a filter needs it. Sized on first use for the open city; a city that is
// no longer open is forgotten at the next use. Every access holds `mutex`.
class WorkTimeArray
{
public:
    static WorkTimeArray instance_;

    // Forgets every entry; the next use sizes the array again.
    void Clear();
    // Sizes the array for the open city when it is empty or was sized for another file; false
    // without an open city or its working-time table.
    bool EnsureSized();
    // Parses working-time row `wrkTimeId` into its entry. Call under `mutex` with EnsureSized
    // true and 0 < wrkTimeId < weeks.size().
    void LoadWeek(int wrkTimeId);
    // The entry of a row, parsed when it is not yet; null for a row outside the table. Call
    // under `mutex` with EnsureSized true.
    const WorkTimeWeek* Week(int wrkTimeId);

    std::recursive_mutex mutex;
    std::vector<WorkTimeWeek> weeks; // guarded by `mutex`

private:
    boost::weak_ptr<VortData::vort_data_file> sizedFor_; // guarded by `mutex`
};

// Replace `wrkTimeIds` by those whose row works at `at` (quarter-hour resolution) / is open all
// day round on the day of `at`; false (the list kept) without an open city or working times.
bool KeepWorkingIds(QList<int>& wrkTimeIds, const QDateTime& at);
bool KeepAllDayRoundIds(QList<int>& wrkTimeIds, const QDateTime& at);

// Keep the filials working now / working all day round on the day of `at`, in their order;
// filials without working hours go. False (the list kept) without an open city.
bool FilterFilialIdsWorkingNow(QList<int>& filialIds);
bool FilterFilialIdsWorkingAllDayRound(QList<int>& filialIds, const QDateTime& at);
// Whether some filial of the list works all day round on the day of `at`.
bool AnyFilialWorkingAllDayRound(const QList<int>& filialIds, const QDateTime& at);

} // namespace Directory
