#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace UniFilter {
namespace Qzdat {

// One working interval of one day, from (from_hour, from_minute) up to but excluding
// (to_hour, to_minute); 24:00 ends the day. Values are kept as read.
struct WorkTimeInterval
{
    std::uint16_t from_hour = 0;
    std::uint16_t from_minute = 0;
    std::uint16_t to_hour = 0;
    std::uint16_t to_minute = 0;
};

// The working hours of one filial: a week from Monday (0) to Sunday (6), each day with its
// intervals in ascending order of their start; a day without intervals is a day off. The empty
// schedule is closed at every moment. Immutable once built, so any thread may read it.
class WorkTimeInfoImpl
{
public:
    // The empty schedule.
    WorkTimeInfoImpl();
    // The schedule of one XML document (root "schedule", days with their "working_hours"); a
    // document that names an unknown day, a day without label or a time without ':' gives the
    // empty schedule. Throws rapidxml::parse_error for text RapidXml rejects. A null text is an
    // empty document.
    explicit WorkTimeInfoImpl(const wchar_t* text);

    bool IsRoundTheClock() const { return round_the_clock; }
    // Whether `moment` (local seconds since 1970-01-01, as if local time were UTC) falls into one
    // of the intervals of its day.
    bool IsWorkingAt(std::int64_t moment) const;

    // The intervals of day d are intervals[day_start[d]] up to intervals[day_start[d + 1]].
    std::array<std::uint32_t, 8> day_start{};
    std::vector<WorkTimeInterval> intervals;
    bool round_the_clock = false;
};

namespace WorkTime {

struct ClockTime
{
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    bool ok = false;
};

struct MomentParts
{
    int weekday = 0; // 0 is Sunday
    int hour = 0;
    int minute = 0;
};

// Fills the schedule's days from the UTF-8 document (modified in place); false when the document
// cannot be used. Throws rapidxml::parse_error.
bool ParseSchedule(WorkTimeInfoImpl& schedule, char* text);
// "Mon" 0 to "Sun" 6, exactly; -1 for anything else.
int DayIndexOfLabel(const char* label);
// hh:mm read as two decimal numbers around the first ':'; not ok without one.
ClockTime ParseClockTime(const char* text);
// The weekday (0 Sunday), hour and minute of a moment, also of one before 1970.
MomentParts SplitMoment(std::int64_t moment);

} // namespace WorkTime

} // namespace Qzdat
} // namespace UniFilter
