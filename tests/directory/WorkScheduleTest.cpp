#include "directory/objects/WorkSchedule.h"

#include <gtest/gtest.h>

namespace {

QString ScheduleOf(const QString& days)
{
    return QStringLiteral("<schedule>") + days + QStringLiteral("</schedule>");
}

QString Day(const char* label, const QString& hours)
{
    return QStringLiteral("<day label=\"%1\">%2</day>").arg(QLatin1String(label), hours);
}

QString Hours(const char* from, const char* to = nullptr)
{
    return to != nullptr ? QStringLiteral("<working_hours from=\"%1\" to=\"%2\"/>").arg(QLatin1String(from), QLatin1String(to))
                         : QStringLiteral("<working_hours from=\"%1\"/>").arg(QLatin1String(from));
}

QTime At(const char* text)
{
    return QTime::fromString(QLatin1String(text), QStringLiteral("hh:mm:ss.zzz"));
}

// 2024-01-01 is a Monday: day index 0.
QDateTime OnDay(int day, const char* time)
{
    return QDateTime(QDate(2024, 1, 1).addDays(day), At(time));
}

TEST(WorkSchedule, AnEmptyTextHasNoDays)
{
    const Directory::WorkSchedule schedule{QString()};
    EXPECT_TRUE(schedule.days.isEmpty());
    EXPECT_FALSE(schedule.HasWorkingHours());
    EXPECT_FALSE(schedule.IsWorkingAt(OnDay(0, "12:00:00.000")));
}

TEST(WorkSchedule, DayHoursFromTheirIntervals)
{
    struct Case
    {
        QString hours;
        const char *workFrom, *workTo, *lunchFrom, *lunchTo; // null: invalid
    };
    const Case cases[] = {
        {Hours("10:00"), "10:00", "00:00", nullptr, nullptr},  // no end: until midnight
        {Hours("09:00", "13:00") + Hours("14:00", "18:00"), "09:00", "18:00", "13:00", "14:00"},
        {Hours("14:00", "18:00") + Hours("09:00", "13:00"), "09:00", "18:00", "13:00", "14:00"},
        {Hours("09:00", "12:00") + Hours("13:00", "15:00") + Hours("16:00", "20:00"), "09:00", "20:00", "12:00", "13:00"},
        // A bad start sorts first: the day reads as a day off.
        {Hours("9am", "13:00") + Hours("14:00", "18:00"), nullptr, "18:00", "13:00", "14:00"},
        {QString(), nullptr, nullptr, nullptr, nullptr},
    };
    const QString format = QStringLiteral("hh:mm");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours.toStdString());
        const Directory::WorkSchedule schedule(ScheduleOf(Day("Wed", c.hours)));
        const Directory::WorkTimeRecord& wednesday = schedule.Day(2);
        EXPECT_EQ(wednesday.work.from, QTime::fromString(QLatin1String(c.workFrom), format));
        EXPECT_EQ(wednesday.work.to, QTime::fromString(QLatin1String(c.workTo), format));
        EXPECT_EQ(wednesday.lunch.from, QTime::fromString(QLatin1String(c.lunchFrom), format));
        EXPECT_EQ(wednesday.lunch.to, QTime::fromString(QLatin1String(c.lunchTo), format));
        EXPECT_EQ(schedule.HasWorkingHours(2), c.workFrom != nullptr);
        EXPECT_FALSE(schedule.HasWorkingHours(3));
    }
}

TEST(WorkSchedule, WorkingAtAMoment)
{
    struct Case
    {
        int day;
        const char* time;
        bool working;
    };
    // Monday 09:00-13:00 and 14:00-18:00, Tuesday 22:00-02:00, Wednesday from 10:00 on.
    const Directory::WorkSchedule schedule(ScheduleOf(Day("Mon", Hours("09:00", "13:00") + Hours("14:00", "18:00")) +
                                                      Day("Tue", Hours("22:00", "02:00")) + Day("Wed", Hours("10:00"))));
    const Case cases[] = {
        {0, "08:59:59.999", false}, {0, "09:00:00.000", true},  {0, "12:59:59.000", true},
        {0, "13:00:00.000", false}, {0, "13:30:00.000", false}, {0, "14:00:00.000", false},
        {0, "18:00:00.000", true},  {0, "18:00:00.001", false}, {1, "21:59:00.000", false},
        {1, "23:00:00.000", true},  {2, "01:30:00.000", true},  {2, "02:00:00.000", true},
        {2, "02:00:00.001", false}, {2, "10:00:00.000", true},  {2, "23:59:59.999", true},
        {3, "00:00:00.000", true},  {3, "00:00:00.001", false}, {6, "12:00:00.000", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(schedule.IsWorkingAt(OnDay(c.day, c.time)), c.working) << c.day << ' ' << c.time;
    EXPECT_TRUE(schedule.HasLunch());
    EXPECT_FALSE(schedule.IsAllDayRound());
    EXPECT_TRUE(schedule.HasWorkingHoursOn(OnDay(1, "00:00:00.000")));
    EXPECT_FALSE(schedule.HasWorkingHoursOn(OnDay(4, "00:00:00.000")));
    EXPECT_FALSE(schedule.IsWorkingAt(QDateTime()));
}

TEST(WorkSchedule, RoundTheClockOnlyWithoutLunch)
{
    QString everyDay;
    for (const char* label : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})
        everyDay += Day(label, Hours("00:00", "00:00"));
    const Directory::WorkSchedule allDay(ScheduleOf(everyDay + Day("Sun", Hours("00:00"))));
    EXPECT_TRUE(allDay.IsAllDayRound());
    EXPECT_FALSE(allDay.HasLunch());
    EXPECT_TRUE(allDay.IsWorkingAt(OnDay(6, "03:00:00.000")));

    const Directory::WorkSchedule withLunch(
        ScheduleOf(everyDay + Day("Sun", Hours("00:00", "12:00") + Hours("13:00", "00:00"))));
    EXPECT_FALSE(withLunch.IsAllDayRound());
    EXPECT_TRUE(withLunch.HasLunch());

    const Directory::WorkSchedule noDays(ScheduleOf(QString()));
    EXPECT_FALSE(noDays.IsAllDayRound());
    EXPECT_FALSE(noDays.HasLunch());
    EXPECT_FALSE(noDays.HasWorkingHours());
}

TEST(WorkSchedule, ALaterDayReplacesAnEarlierOne)
{
    const Directory::WorkSchedule schedule(
        ScheduleOf(Day("Tue", Hours("09:00", "18:00")) + Day("Tue", Hours("10:00", "11:00"))));
    EXPECT_EQ(schedule.Day(1).work, Directory::WorkTimeInterval(QTime(10, 0), QTime(11, 0)));
    EXPECT_EQ(schedule.days.size(), 7);
}

} // namespace
