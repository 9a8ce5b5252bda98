#pragma once

#include "system/objects/Lazy.h"

#include <QMap>
#include <QString>

#include <boost/shared_ptr.hpp>

namespace Directory {

// One weekday of a schedule: the "label" of its "day" element ("Mon" .. "Sun", empty for a day
// the text does not mention) and its index 0 (Monday) to 6.
struct WorkTimeRecord
{
    QString label;
    int day = 0;
};

// A filial's weekly working schedule read from its working-hours text: a root element whose
// "day" children name their weekday by "label". Every weekday starts as a day off; the days of
// the text replace theirs (a later element of the same weekday wins). A malformed text keeps the
// seven defaults. Never changed once made: any thread may read it.
class WorkSchedule
{
public:
    explicit WorkSchedule(const QString& text);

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
