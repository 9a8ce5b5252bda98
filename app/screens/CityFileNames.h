#pragma once

#include "core/common/IDataFile.h"

#include <QDate>

namespace AppScreens {

// The name a city file is listed under: its title, else the last part of its path (native
// separators; empty when the path ends in a separator).
QString CityFileName(const Core::IDataFileList::FileInfo& info);
// The calendar date of a day count since 30 December 1899, the time of day dropped.
QDate ReleaseDate(double days);
// The month and year of a date, first letter upper-cased ("January 2014").
System::UIString MonthAndYear(const QDate& date);

} // namespace AppScreens
