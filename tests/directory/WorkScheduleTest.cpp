#include "directory/objects/WorkSchedule.h"
#include "directory/panels/WorkTimeTexts.h"
#include "tests/core/datafiles/FakeCity.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Directory::WorkSchedule;

// 14 December 2026 is a Monday.
QDateTime At(int dayOfMonth, const char* time)
{
    return QDateTime(QDate(2026, 12, dayOfMonth),
                     QTime::fromString(QString::fromLatin1(time), QStringLiteral("hh:mm:ss.zzz")));
}

QString Schedule(const std::string& days)
{
    return QString::fromStdString("<schedule>" + days + "</schedule>");
}

std::string Day(const char* label, const std::string& intervals)
{
    return std::string("<day label=\"") + label + "\">" + intervals + "</day>";
}

std::string Hours(const char* from, const char* to = nullptr)
{
    std::string e = "<working_hours";
    if (from != nullptr)
        e += std::string(" from=\"") + from + "\"";
    if (to != nullptr)
        e += std::string(" to=\"") + to + "\"";
    return e + "/>";
}

// The days from Monday on, `count` of them, with the same hours.
std::string EveryDay(const std::string& intervals, int count = 7)
{
    static const char* const labels[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    std::string days;
    for (int day = 0; day < count; ++day)
        days += Day(labels[day], intervals);
    return days;
}

} // namespace

TEST(WorkSchedule, WorkingAtAMoment)
{
    const struct
    {
        const char* what;
        std::string days;
        int dayOfMonth;
        const char* time;
        bool working;
    } cases[] = {
        {"from 10:00 without an end", Day("Mon", Hours("10:00")), 14, "10:00:00.000", true},
        {"until midnight", Day("Mon", Hours("10:00")), 14, "23:59:59.999", true},
        {"and at midnight itself", Day("Mon", Hours("10:00")), 15, "00:00:00.000", true},
        {"but not after it", Day("Mon", Hours("10:00")), 15, "00:00:00.001", false},
        {"before the start", Day("Mon", Hours("10:00")), 14, "09:59:59.999", false},
        {"past midnight, same day", Day("Mon", Hours("22:00", "02:00")), 14, "23:00:00.000", true},
        {"past midnight, next day", Day("Mon", Hours("22:00", "02:00")), 15, "01:30:00.000", true},
        {"past midnight, after the end", Day("Mon", Hours("22:00", "02:00")), 15, "02:00:00.001", false},
        {"Sunday night into Monday", Day("Sun", Hours("22:00", "02:00")), 14, "01:00:00.000", true},
        {"in the lunch", Day("Mon", Hours("09:00", "13:00") + Hours("14:00", "18:00")), 14, "13:30:00.000", false},
        {"lunch start", Day("Mon", Hours("09:00", "13:00") + Hours("14:00", "18:00")), 14, "13:00:00.000", false},
        {"lunch end", Day("Mon", Hours("09:00", "13:00") + Hours("14:00", "18:00")), 14, "14:00:00.000", false},
        {"closing time", Day("Mon", Hours("09:00", "13:00") + Hours("14:00", "18:00")), 14, "18:00:00.000", true},
        {"intervals out of order", Day("Mon", Hours("14:00", "18:00") + Hours("09:00", "13:00")), 14, "12:59:00.000",
         true},
        {"all day", Day("Mon", Hours("00:00", "00:00")), 14, "04:00:00.000", true},
        {"a day off", Day("Tue", Hours("09:00", "18:00")), 14, "12:00:00.000", false},
        // A start that does not read makes the day a day off, whatever its end says.
        {"unreadable start", Day("Mon", Hours("9:00", "18:00")), 14, "10:00:00.000", false},
        {"missing start", Day("Mon", Hours(nullptr, "18:00")), 14, "10:00:00.000", false},
        {"one of two starts unreadable", Day("Mon", Hours("x", "12:00") + Hours("13:00", "18:00")), 14, "10:00:00.000",
         false},
        {"unreadable start the day before", Day("Sun", Hours("x", "02:00")), 14, "01:00:00.000", false},
    };
    for (const auto& c : cases) {
        const WorkSchedule schedule(Schedule(c.days));
        EXPECT_EQ(schedule.IsWorkingAt(At(c.dayOfMonth, c.time)), c.working) << c.what;
    }
}

TEST(WorkSchedule, DaysAndFlags)
{
    const struct
    {
        const char* what;
        QString xml;
        int days;
        bool anyHours;
        bool lunch;
        bool allDayRound;
    } cases[] = {
        {"empty text", QString(), 0, false, false, false},
        {"root without days", Schedule(""), 7, false, false, false},
        {"not XML", QStringLiteral("working hours: 9-18"), 7, false, false, false},
        {"every day 00:00-00:00", Schedule(EveryDay(Hours("00:00", "00:00"))), 7, true, false, true},
        {"every day from 00:00", Schedule(EveryDay(Hours("00:00"))), 7, true, false, true},
        {"all day with a lunch", Schedule(EveryDay(Hours("00:00", "12:00") + Hours("13:00", "00:00"))), 7, true, true,
         false},
        {"six days all day", Schedule(EveryDay(Hours("00:00", "00:00"), 6)), 7, true, false, false},
        {"one working day", Schedule(Day("Wed", Hours("09:00", "18:00"))), 7, true, false, false},
        {"a day without a label",
         QStringLiteral("<schedule><day><working_hours from=\"09:00\" to=\"18:00\"/></day></schedule>"), 7, false,
         false, false},
    };
    for (const auto& c : cases) {
        const WorkSchedule schedule(c.xml);
        EXPECT_EQ(schedule.days.size(), c.days) << c.what;
        EXPECT_EQ(schedule.HasWorkingHours(), c.anyHours) << c.what;
        EXPECT_EQ(schedule.HasLunch(), c.lunch) << c.what;
        EXPECT_EQ(schedule.IsAllDayRound(), c.allDayRound) << c.what;
    }
}

TEST(WorkSchedule, ReadsDaysIntoWorkAndLunch)
{
    const WorkSchedule schedule(
        Schedule(Day("Tue", Hours("08:00", "10:00")) +
                 Day("Tue", Hours("09:00", "12:00") + Hours("13:00", "15:00") + Hours("16:00", "20:00")) +
                 Day("Xyz", Hours("07:00", "08:00"))));
    const auto tuesday = schedule.Day(1);
    EXPECT_EQ(tuesday.label, QStringLiteral("Tue"));
    EXPECT_EQ(tuesday.work, Directory::WorkTimeInterval(QTime(9, 0), QTime(20, 0)));
    EXPECT_EQ(tuesday.lunch, Directory::WorkTimeInterval(QTime(12, 0), QTime(13, 0)));
    // An unknown label stands for Monday.
    EXPECT_EQ(schedule.Day(0).label, QStringLiteral("Xyz"));
    EXPECT_EQ(schedule.Day(0).work, Directory::WorkTimeInterval(QTime(7, 0), QTime(8, 0)));
    EXPECT_TRUE(schedule.HasWorkingHours(1));
    EXPECT_FALSE(schedule.HasWorkingHours(2));
    EXPECT_FALSE(schedule.HasWorkingHours(9));
    EXPECT_TRUE(schedule.HasWorkingHoursOn(At(15, "00:00:00.000")));

    // A schedule without days answers a day off for every day.
    const WorkSchedule none{QString()};
    EXPECT_TRUE(none.Day(3).work.IsInvalid());
    EXPECT_FALSE(none.IsWorkingAt(At(16, "12:00:00.000")));
}

namespace {

class TwelveHourCity : public TestSupport::FakeCity
{
public:
    TwelveHourCity() : FakeCity(QString(), 0) {}
    int GetWorkTimeFormat() override { return 1; }
};

} // namespace

TEST(WorkTimeTexts, RangesOnTheCitysClock)
{
    const Directory::WorkTimeInterval night(QTime(0, 30), QTime(12, 15));
    const Directory::WorkTimeInterval day(QTime(9, 0), QTime(18, 30));
    const QString dash(QChar(0x2014));
    EXPECT_EQ(Directory::FormatWorkTimeInterval(night), QStringLiteral("0:30") + dash + QStringLiteral("12:15"));
    const Directory::WorkTimeDayTexts plain(Directory::WorkTimeDayHours{});
    EXPECT_EQ(plain.text, QStringLiteral("day off"));
    EXPECT_TRUE(plain.workParts.dash.isEmpty());

    const auto holder = System::MakeComponentHolder(new TwelveHourCity);
    EXPECT_EQ(Directory::FormatWorkTimeInterval(night), QStringLiteral("12:30 am") + dash + QStringLiteral("12:15 pm"));
    EXPECT_EQ(Directory::FormatWorkTimeInterval(day), QStringLiteral("9:00 am") + dash + QStringLiteral("6:30 pm"));
    Directory::WorkTimeDayHours hours;
    hours.work = day;
    hours.lunch = Directory::WorkTimeInterval(QTime(13, 0), QTime(14, 0));
    const Directory::WorkTimeDayTexts texts(hours);
    EXPECT_EQ(texts.text, QStringLiteral("9:00 am") + dash + QStringLiteral("6:30 pm"));
    EXPECT_EQ(texts.lunchText, QStringLiteral("1:00 pm") + dash + QStringLiteral("2:00 pm"));
    EXPECT_EQ(texts.workParts.fromText, QStringLiteral("9:00"));
    EXPECT_EQ(texts.workParts.toSuffix, QStringLiteral("pm"));
    EXPECT_EQ(texts.lunchParts.dash, dash);
    hours.work = Directory::WorkTimeInterval(QTime(0, 0), QTime(0, 0));
    EXPECT_EQ(Directory::WorkTimeDayTexts(hours).text, QStringLiteral("all day round"));
}
