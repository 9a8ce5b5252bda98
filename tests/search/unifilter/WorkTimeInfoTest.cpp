#include "search/unifilter/qzdat/WorkTimeInfo.h"

#include <gtest/gtest.h>
#include <rapidxml/rapidxml.hpp>

#include <string>
#include <vector>

namespace {

using UniFilter::Qzdat::WorkTimeInfoImpl;
namespace WorkTime = UniFilter::Qzdat::WorkTime;

// The moment of day `day` (0 Monday) of the first week of 1970 that starts on a Monday, at hh:mm:ss.
std::int64_t At(int day, int hour, int minute, int second = 0)
{
    return (4 + day) * 86400LL + hour * 3600 + minute * 60 + second;
}

enum Day { Mon, Tue, Wed, Thu, Fri, Sat, Sun };

std::wstring Week(const std::wstring& days)
{
    return L"<schedule>" + days + L"</schedule>";
}

std::wstring Day(const wchar_t* label, const std::wstring& hours)
{
    return std::wstring(L"<day label=\"") + label + L"\">" + hours + L"</day>";
}

std::wstring Hours(const wchar_t* from, const wchar_t* to)
{
    return std::wstring(L"<working_hours from=\"") + from + L"\" to=\"" + to + L"\"/>";
}

struct MomentCase
{
    const char* what;
    std::wstring document;
    std::int64_t moment;
    bool open;
};

TEST(WorkTimeInfoTest, AnswersWhetherOpenAtAMoment)
{
    const std::wstring office = Week(Day(L"Mon", Hours(L"09:00", L"18:00")));
    const std::wstring late_friday = Week(Day(L"Fri", Hours(L"22:00", L"02:00")));
    const std::wstring sunday_night = Week(Day(L"Sun", Hours(L"20:00", L"03:00")));
    const std::wstring to_midnight = Week(Day(L"Tue", Hours(L"18:00", L"00:00")));
    const MomentCase cases[] = {
        {"start minute open", office, At(Mon, 9, 0), true},
        {"last minute open, seconds ignored", office, At(Mon, 17, 59, 59), true},
        {"end minute closed", office, At(Mon, 18, 0), false},
        {"other day closed", office, At(Tue, 10, 0), false},
        {"past midnight, before it", late_friday, At(Fri, 23, 30), true},
        {"past midnight, after it", late_friday, At(Sat, 1, 59), true},
        {"past midnight, its end", late_friday, At(Sat, 2, 0), false},
        {"past midnight, before its start", late_friday, At(Fri, 21, 59), false},
        {"Sunday night goes on into Monday", sunday_night, At(Mon, 2, 30), true},
        {"Sunday night, the end on Monday", sunday_night, At(Mon, 3, 0), false},
        {"to 00:00 ends that day", to_midnight, At(Tue, 23, 59), true},
        {"to 00:00 adds nothing the next day", to_midnight, At(Wed, 0, 0), false},
        {"equal times add nothing", Week(Day(L"Mon", Hours(L"09:00", L"09:00"))), At(Mon, 9, 0), false},
        {"a day given twice adds up", Week(Day(L"Mon", Hours(L"13:00", L"14:00")) + Day(L"Mon", Hours(L"08:00", L"09:00"))),
         At(Mon, 8, 30), true},
        {"an element without to adds nothing, the rest stays",
         Week(Day(L"Mon", L"<working_hours from=\"01:00\"/>" + Hours(L"10:00", L"11:00"))), At(Mon, 10, 0), true},
        {"9:5 reads 09:05", Week(Day(L"Mon", Hours(L"9:5", L"10:00"))), At(Mon, 9, 5), true},
        {"9:00am reads 09:00", Week(Day(L"Mon", Hours(L"9:00am", L"10:00"))), At(Mon, 9, 0), true},
        {"a byte-order mark is skipped", L"\uFEFF" + office, At(Mon, 10, 0), true},
        {"other elements ignored", L"<?xml version=\"1.0\"?><!-- c --><schedule x=\"1\"><note/>" +
                                       Day(L"Mon", Hours(L"09:00", L"18:00")) + L"</schedule>",
         At(Mon, 10, 0), true},
        {"moment 0 is Thursday 00:00", Week(Day(L"Thu", Hours(L"00:00", L"00:01"))), 0, true},
        {"moment -1 is Wednesday 23:59", Week(Day(L"Wed", Hours(L"23:59", L"24:00"))), -1, true},
        {"label mon empties the schedule",
         Week(Day(L"Mon", Hours(L"09:00", L"18:00")) + Day(L"mon", Hours(L"09:00", L"18:00"))), At(Mon, 10, 0), false},
        {"label Monday empties it", Week(Day(L"Tue", Hours(L"09:00", L"18:00")) + Day(L"Monday", L"")), At(Tue, 10, 0),
         false},
        {"a day without label empties it", Week(Day(L"Mon", Hours(L"09:00", L"18:00")) + L"<day/>"), At(Mon, 10, 0), false},
        {"a time without colon empties it", Week(Day(L"Mon", Hours(L"0900", L"18:00")) + Day(L"Tue", Hours(L"09:00", L"18:00"))),
         At(Tue, 10, 0), false},
        {"another top element", L"<week>" + Day(L"Mon", Hours(L"09:00", L"18:00")) + L"</week>", At(Mon, 10, 0), false},
        {"an empty document", L"", At(Mon, 10, 0), false},
    };
    for (const MomentCase& c : cases) {
        const WorkTimeInfoImpl schedule(c.document.c_str());
        EXPECT_EQ(schedule.IsWorkingAt(c.moment), c.open) << c.what;
        EXPECT_FALSE(schedule.IsRoundTheClock()) << c.what;
    }
}

TEST(WorkTimeInfoTest, RoundTheClockIsOneWholeDayIntervalEachDay)
{
    const wchar_t* const labels[] = {L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat", L"Sun"};
    const auto week = [&](int missing, const std::wstring& sunday) {
        std::wstring days;
        for (int d = 0; d < 6; ++d)
            if (d != missing)
                days += Day(labels[d], Hours(L"00:00", L"24:00"));
        return Week(days + Day(L"Sun", sunday));
    };
    const WorkTimeInfoImpl whole(week(-1, Hours(L"00:00", L"24:00")).c_str());
    EXPECT_TRUE(whole.IsRoundTheClock());
    EXPECT_TRUE(whole.IsWorkingAt(At(Sun, 23, 59)));
    EXPECT_TRUE(whole.IsWorkingAt(-1000000000000LL)) << "long before 1970";
    for (const std::wstring& document :
         {week(2, Hours(L"00:00", L"24:00")), week(-1, Hours(L"00:00", L"12:00") + Hours(L"12:00", L"24:00")),
          week(-1, Hours(L"00:00", L"00:00"))})
        EXPECT_FALSE(WorkTimeInfoImpl(document.c_str()).IsRoundTheClock());
    EXPECT_FALSE(WorkTimeInfoImpl().IsRoundTheClock());
    EXPECT_FALSE(WorkTimeInfoImpl(nullptr).IsWorkingAt(At(Mon, 10, 0)));
}

TEST(WorkTimeInfoTest, DaysAreIndexedInOrderOfTheirStart)
{
    const WorkTimeInfoImpl schedule(
        Week(Day(L"Sun", Hours(L"22:00", L"01:00")) + Day(L"Mon", Hours(L"14:00", L"18:00") + Hours(L"09:00", L"13:00")))
            .c_str());
    EXPECT_EQ(schedule.day_start, (std::array<std::uint32_t, 8>{0, 3, 3, 3, 3, 3, 3, 4}));
    ASSERT_EQ(schedule.intervals.size(), 4u);
    EXPECT_EQ(schedule.intervals[0].to_hour, 1) << "Monday starts with Sunday's night";
    EXPECT_EQ(schedule.intervals[1].from_hour, 9);
    EXPECT_EQ(schedule.intervals[2].from_hour, 14);
}

TEST(WorkTimeInfoTest, TextThatIsNoXmlThrowsTheParserError)
{
    for (const wchar_t* text : {L"schedule", L"<schedule><day label=\"Mon\">", L"<schedule><day"})
        EXPECT_THROW(WorkTimeInfoImpl{text}, rapidxml::parse_error) << std::string(text, text + 3);
}

TEST(WorkTimeInfoTest, ReadersOfLabelsTimesAndMoments)
{
    const std::pair<const char*, int> labels[] = {{"Mon", 0}, {"Sun", 6}, {"Thu", 3}, {"mon", -1},
                                                  {"Monday", -1}, {"", -1}, {"Mo", -1}};
    for (const auto& label : labels)
        EXPECT_EQ(WorkTime::DayIndexOfLabel(label.first), label.second) << label.first;
    struct TimeCase
    {
        const char* text;
        int hour, minute;
        bool ok;
    };
    const TimeCase times[] = {{"9:5", 9, 5, true}, {":30", 0, 30, true}, {"24:00", 24, 0, true},
                              {"ab:cd", 0, 0, true}, {"0900", 0, 0, false}, {"65537:1", 1, 1, true}};
    for (const TimeCase& t : times) {
        const WorkTime::ClockTime read = WorkTime::ParseClockTime(t.text);
        EXPECT_EQ(read.ok, t.ok) << t.text;
        EXPECT_EQ(read.hour, t.hour) << t.text;
        EXPECT_EQ(read.minute, t.minute) << t.text;
    }
    const WorkTime::MomentParts thursday = WorkTime::SplitMoment(0), wednesday = WorkTime::SplitMoment(-1);
    EXPECT_EQ(std::vector<int>({thursday.weekday, thursday.hour, thursday.minute}), std::vector<int>({4, 0, 0}));
    EXPECT_EQ(std::vector<int>({wednesday.weekday, wednesday.hour, wednesday.minute}), std::vector<int>({3, 23, 59}));
}

} // namespace
