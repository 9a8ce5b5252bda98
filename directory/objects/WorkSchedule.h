#pragma once

#include "system/objects/Lazy.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QTime>

#include <boost/shared_ptr.hpp>

namespace tinyxml2 {
class XMLElement;
}

namespace Directory {

// A time range of a day; `to` before `from` runs past midnight. Valid when both times are; the
// invalid time compares below every valid one. Ordered by `from` alone.
struct WorkTimeInterval
{
    WorkTimeInterval() = default;
    WorkTimeInterval(const QTime& from, const QTime& to) : from(from), to(to) {}
    // A "working_hours" element: "from" and "to" as "hh:mm"; a valid "from" without a valid "to"
    // runs to 00:00 (midnight).
    explicit WorkTimeInterval(const tinyxml2::XMLElement* element);

    bool operator==(const WorkTimeInterval& other) const { return from == other.from && to == other.to; }
    bool operator!=(const WorkTimeInterval& other) const { return !(*this == other); }
    bool operator<(const WorkTimeInterval& other) const { return from < other.from; }

    bool IsValid() const { return from.isValid() && to.isValid(); }
    bool IsInvalid() const { return !IsValid(); }
    // 00:00 to 00:00, seconds not looked at.
    bool IsAllDay() const;
    // Both ends included; an all-day range holds every time, an invalid one none.
    bool Contains(const QTime& t) const;

    QTime from;
    QTime to;
};

// The hours of one day and a lunch break inside them.
struct WorkTimeDayHours
{
    WorkTimeDayHours() = default;
    // A "day" element: one interval is the day's hours; of two or more (sorted by start) the
    // hours run from the first start to the last end and the lunch fills the gap between the
    // first two.
    explicit WorkTimeDayHours(const tinyxml2::XMLElement* day);

    bool operator==(const WorkTimeDayHours& other) const { return work == other.work && lunch == other.lunch; }
    bool operator!=(const WorkTimeDayHours& other) const { return !(*this == other); }

    // Within the hours and not at lunch; an all-day day always.
    bool IsWorkingAt(const QTime& t) const;

    WorkTimeInterval work;
    WorkTimeInterval lunch;
};

// One weekday of a schedule: the "label" of its "day" element ("Mon" .. "Sun", empty for a day
// the text does not mention), its index 0 (Monday) to 6 and its hours.
struct WorkTimeRecord : WorkTimeDayHours
{
    WorkTimeRecord() = default;
    explicit WorkTimeRecord(int day) : day(day) {}
    // A "day" element with its "label"; an unknown label counts as Monday.
    explicit WorkTimeRecord(const tinyxml2::XMLElement* element);

    // 00:00, the origin of the seconds since midnight.
    static const QTime zero_time_;

    QString label;
    int day = 0;
};

// A filial's weekly working schedule read from its working-hours XML: a root element whose
// "day" children name their weekday by "label". Every weekday starts as a day off and the days
// of the text replace theirs (a later element of the same weekday wins); a "day" without a
// label is skipped. An empty text gives no days at all. Never changed once made: any thread may
// read it.
class WorkSchedule
{
public:
    explicit WorkSchedule(const QString& xml);

    // The record of a day index; a default record (a day off) for a day the schedule lacks.
    const WorkTimeRecord& Day(int day) const;
    const WorkTimeRecord& DayOf(const QDateTime& at) const;
    // The day is stored and has valid hours.
    bool HasWorkingHours(int day) const;
    bool HasWorkingHoursOn(const QDateTime& at) const;
    // Some stored day has valid hours.
    bool HasWorkingHours() const;
    bool HasLunch() const { return hasLunch; }
    bool IsAllDayRound() const { return allDayRound; }
    // Whether the filial works at the local moment `at`, hours of the day before that run past
    // midnight included.
    bool IsWorkingAt(const QDateTime& at) const;

    bool hasLunch = false;
    bool allDayRound = false;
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
