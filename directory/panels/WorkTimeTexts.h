#pragma once

#include "directory/objects/WorkSchedule.h"

#include <QString>
#include <QTime>

namespace Directory {

// The hour on a 12-hour clock: 12 for hour 0 (or 24), hour - 12 past noon, else the hour.
int TimeHour12(const QTime& time);
// "am" up to hour 11 (and for hour 0 or 24), "pm" for hours 12 to 23.
QString TimeAmPmSuffix(const QTime& time);

// The text of a time range: "9:00—18:00", or "9:00 am—6:30 pm" when the open city writes
// working hours on a 12-hour clock (asked on every call).
QString FormatWorkTimeInterval(const WorkTimeInterval& interval);

// The pieces of a range on a 12-hour clock, for widgets that lay them out apart.
struct WorkTimeIntervalParts
{
    WorkTimeIntervalParts() = default;
    explicit WorkTimeIntervalParts(const WorkTimeInterval& interval);

    QString fromText;
    QString fromSuffix;
    QString dash;
    QString toText;
    QString toSuffix;
};

// What a card shows for a day: "day off", "all day round" or the range, with the lunch range
// when there is one; the 12-hour pieces of both when the city uses that clock.
struct WorkTimeDayTexts
{
    explicit WorkTimeDayTexts(const WorkTimeDayHours& hours);

    QString text;
    WorkTimeIntervalParts workParts;
    QString lunchText;
    WorkTimeIntervalParts lunchParts;
};

} // namespace Directory
