#include "search/unifilter/qzdat/WorkTimeInfo.h"

#include "data/unicore/text.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>

namespace UniFilter {
namespace Qzdat {
namespace WorkTime {
namespace {

struct DayInterval
{
    int day;
    WorkTimeInterval interval;
};

bool StartsBefore(const DayInterval& a, const DayInterval& b)
{
    return std::tie(a.day, a.interval.from_hour, a.interval.from_minute) <
           std::tie(b.day, b.interval.from_hour, b.interval.from_minute);
}

// The first attribute of that exact name; null when there is none.
const char* Attribute(const rapidxml::xml_node<>* node, const char* name)
{
    const rapidxml::xml_attribute<>* attribute = node->first_attribute(name);
    return attribute != nullptr ? attribute->value() : nullptr;
}

// Adds one "working_hours" element of day `day`; false when a time cannot be read.
bool AddWorkingHours(std::vector<DayInterval>& list, int day, const rapidxml::xml_node<>* hours)
{
    const char* from_text = Attribute(hours, "from");
    const char* to_text = Attribute(hours, "to");
    if (from_text == nullptr || to_text == nullptr)
        return true;
    const ClockTime from = ParseClockTime(from_text);
    const ClockTime to = ParseClockTime(to_text);
    if (!from.ok || !to.ok)
        return false;
    const auto from_pair = std::make_pair(from.hour, from.minute), to_pair = std::make_pair(to.hour, to.minute);
    if (to_pair == from_pair)
        return true;
    if (to_pair > from_pair) {
        list.push_back({day, {from.hour, from.minute, to.hour, to.minute}});
        return true;
    }
    // Past midnight: the rest belongs to the next day (Sunday goes on into Monday).
    list.push_back({day, {from.hour, from.minute, 24, 0}});
    if (to.hour != 0 || to.minute != 0)
        list.push_back({(day + 1) % 7, {0, 0, to.hour, to.minute}});
    return true;
}

} // namespace

int DayIndexOfLabel(const char* label)
{
    static const char* const names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    if (label == nullptr || std::strlen(label) != 3)
        return -1;
    for (int d = 0; d < 7; ++d)
        if (std::strcmp(label, names[d]) == 0)
            return d;
    return -1;
}

ClockTime ParseClockTime(const char* text)
{
    ClockTime time;
    const char* colon = text != nullptr ? std::strchr(text, ':') : nullptr;
    if (colon == nullptr)
        return time;
    const std::string hour(text, colon);
    time.hour = static_cast<std::uint16_t>(std::strtol(hour.c_str(), nullptr, 10));
    time.minute = static_cast<std::uint16_t>(std::strtol(colon + 1, nullptr, 10));
    time.ok = true;
    return time;
}

MomentParts SplitMoment(std::int64_t moment)
{
    // A whole number of days, 4 modulo 7: every moment turns non-negative and 1970-01-01 is a
    // Thursday.
    const std::uint64_t s = static_cast<std::uint64_t>(moment) + 0x7FFFFFFFFFF73D00ULL;
    const std::uint64_t in_day = s % 86400;
    return MomentParts{int(s / 86400 % 7), int(in_day / 3600), int(in_day / 60 % 60)};
}

bool ParseSchedule(WorkTimeInfoImpl& schedule, char* text)
{
    rapidxml::xml_document<> document;
    document.parse<0>(text);
    const rapidxml::xml_node<>* week = document.first_node("schedule");
    if (week == nullptr)
        return false;
    schedule.intervals.reserve(32);
    std::vector<DayInterval> list;
    list.reserve(32);
    for (const rapidxml::xml_node<>* day = week->first_node("day"); day != nullptr; day = day->next_sibling("day")) {
        const char* label = Attribute(day, "label");
        if (label == nullptr)
            return false;
        const int d = DayIndexOfLabel(label);
        if (d < 0)
            return false;
        for (const rapidxml::xml_node<>* hours = day->first_node("working_hours"); hours != nullptr;
             hours = hours->next_sibling("working_hours"))
            if (!AddWorkingHours(list, d, hours))
                return false;
    }
    const auto strictly_ascending = [](const DayInterval& a, const DayInterval& b) { return !StartsBefore(a, b); };
    if (std::adjacent_find(list.begin(), list.end(), strictly_ascending) != list.end())
        std::sort(list.begin(), list.end(), StartsBefore);
    schedule.day_start[0] = 0;
    auto next = list.begin();
    for (int d = 0; d < 7; ++d) {
        for (; next != list.end() && next->day == d; ++next)
            schedule.intervals.push_back(next->interval);
        schedule.day_start[std::size_t(d) + 1] = std::uint32_t(schedule.intervals.size());
    }
    return true;
}

} // namespace WorkTime

WorkTimeInfoImpl::WorkTimeInfoImpl() = default;

WorkTimeInfoImpl::WorkTimeInfoImpl(const wchar_t* text)
{
    const std::string utf8 = text != nullptr ? unicore::utf32_to_utf8(text) : std::string();
    std::vector<char> buffer(utf8.begin(), utf8.end());
    buffer.push_back('\0');
    if (!WorkTime::ParseSchedule(*this, buffer.data())) {
        intervals.clear();
        day_start.fill(0);
        return;
    }
    if (day_start[7] != 7)
        return;
    for (std::uint32_t d = 0; d < 7; ++d) {
        const WorkTimeInterval& i = intervals[d];
        if (day_start[d] != d || i.from_hour != 0 || i.from_minute != 0 || i.to_hour != 24 || i.to_minute != 0)
            return;
    }
    round_the_clock = true;
}

bool WorkTimeInfoImpl::IsWorkingAt(std::int64_t moment) const
{
    const WorkTime::MomentParts parts = WorkTime::SplitMoment(moment);
    const std::size_t d = std::size_t((parts.weekday + 6) % 7);
    const auto now = std::make_pair(parts.hour, parts.minute);
    for (std::uint32_t k = day_start[d]; k < day_start[d + 1]; ++k) {
        const WorkTimeInterval& i = intervals[k];
        if (std::make_pair(int(i.from_hour), int(i.from_minute)) <= now &&
            now < std::make_pair(int(i.to_hour), int(i.to_minute)))
            return true;
    }
    return false;
}

} // namespace Qzdat
} // namespace UniFilter
