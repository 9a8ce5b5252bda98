#pragma once

#include "system/objects/Lazy.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QTime>

#include <boost/shared_ptr.hpp>

namespace Directory {

// A span of a day from `from` to `to`; a `to` before `from` runs past midnight. Times compare
// by their milliseconds, an invalid time below every valid one. Valid when both times are;
// all day when valid and both read 00:00. Intervals order by `from` alone.
struct WorkTimeInterval
{
    WorkTimeInterval() = default;
    WorkTimeInterval(const QTime& from, const QTime& to) : from(from), to(to) {}

    bool IsValid() const { return from.isValid() && to.isValid(); }
    bool IsInvalid() const { return !IsValid(); }
    bool IsAllDay() const;
    // Nothing for an invalid interval, every time for an all-day one; both ends included.
    bool Contains(const QTime& time) const;

    bool operator==(const WorkTimeInterval& other) const { return from == other.from && to == other.to; }
    bool operator!=(const WorkTimeInterval& other) const { return !(*this == other); }
    bool operator<(const WorkTimeInterval& other) const { return from < other.from; }

    QTime from;
    QTime to;
};

// The hours of one day and a lunch break inside them; both invalid for a day off.
struct WorkTimeDayHours
{
    // False on a day off and during lunch.
    bool IsWorkingAt(const QTime& time) const;

    bool operator==(const WorkTimeDayHours& other) const { return work == other.work && lunch == other.lunch; }
    bool operator!=(const WorkTimeDayHours& other) const { return !(*this == other); }

    WorkTimeInterval work;
    WorkTimeInterval lunch;
};

// One weekday of a schedule: the "label" of its "day" element ("Mon" .. "Sun", empty for a day
// the text does not mention), its index 0 (Monday) to 6 and its hours.
struct WorkTimeRecord
{
    WorkTimeRecord() = default;
    explicit WorkTimeRecord(int day) : day(day) {}

    bool IsWorkingAt(const QTime& time) const { return WorkTimeDayHours{work, lunch}.IsWorkingAt(time); }

    QString label;
    int day = 0;
    WorkTimeInterval work;
    WorkTimeInterval lunch;

    // 00:00, from which seconds of the day are counted.
    static const QTime zero_time_;
};

// A filial's weekly working schedule read from its working-hours text: a root element whose
// "day" children name their weekday by "label" and hold "working_hours" intervals ("from" and
// "to", "hh:mm"; a valid "from" without "to" runs to midnight); two or more intervals of a day
// are its hours with a lunch between the first two. A non-empty text gives all seven days, each a
// day off until the text gives it hours (a later element of the same weekday wins); text past an
// XML error is not read; an empty text gives no days. Never changed once made: any thread may
// read it.
class WorkSchedule
{
public:
    explicit WorkSchedule(const QString& text);

    // The record of a day index; a day off for one the schedule does not hold.
    const WorkTimeRecord& Day(int day) const;
    const WorkTimeRecord& DayOf(const QDateTime& at) const { return Day(at.date().dayOfWeek() - 1); }
    // Whether the day is held and has valid hours; without a day, whether any day has.
    bool HasWorkingHours(int day) const;
    bool HasWorkingHours() const;
    bool HasWorkingHoursOn(const QDateTime& at) const { return HasWorkingHours(at.date().dayOfWeek() - 1); }
    bool HasLunch() const { return hasLunch; }
    bool IsAllDayRound() const { return allDayRound; }
    // Whether the filial works at the local moment `at`: hours past midnight carry into the next
    // morning, a lunch of the day wins over them. False for an invalid moment.
    bool IsWorkingAt(const QDateTime& at) const;

    bool hasLunch = false;       // some day has a valid lunch
    bool allDayRound = false;    // no lunch, and every day works 00:00 to 00:00
    QMap<QString, WorkTimeRecord> days; // keyed "0" to "6"
};

// The day index of a label: 0 to 6 for "Mon" .. "Sun", 0 for anything else.
int WorkTimeDayIndex(const QString& label);

// The working-time part of a filial's record: its key in the working-hours table (-1 or 0: none)
// and comment, set with the record, and the schedule made from the text on first use.
struct FilialWorkTime
{
    void Load();
    int key = -1;
    QString comment;
    boost::shared_ptr<const WorkSchedule> schedule;
};

} // namespace Directory
