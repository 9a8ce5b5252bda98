#include "core/common/IDataFile.h"

#include "system/build/BuildInfo.h"

#include <QDate>

namespace Core {

namespace {

// Day number counted from 30 December 1899.
double DayNumber(int year, int month, int day)
{
    return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(year, month, day)));
}

} // namespace

int CheckDataFileDates(double newestDate, double oldestDate)
{
    const double newest = DayNumber(BuildInfo::NewestDataYear(), BuildInfo::NewestDataMonth(), BuildInfo::NewestDataDay());
    const double oldest = DayNumber(BuildInfo::OldestDataYear(), BuildInfo::OldestDataMonth(), BuildInfo::OldestDataDay());
    if (newestDate > newest)
        return 3;
    if (oldestDate < oldest)
        return 2;
    return 1;
}

} // namespace Core
