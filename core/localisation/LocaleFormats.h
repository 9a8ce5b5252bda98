#pragma once

#include "system/strings/UIString.h"

#include <QString>
#include <QtGlobal>

class QDate;

// Counts, day and month names, dates, distances, data sizes and durations in the interface
// language. UI strings translate when shown, so they follow later changes of language; the
// QString results and the plural parts are finished in the language loaded at the call.
// Numbers with decimals are written by the application locale (GetLocale). Stateless; they read
// the installed translations, which change on the GUI thread only.
namespace Core {

// "%n organization(s)" (context "Locale-Plural") in the plural form of the count, finished.
QString FormatOrganizationCount(int count);

// "MON" .. "SUN" (context "Locale") for 1 Monday .. 7 Sunday; the final text "???" otherwise.
System::UIString ShortWeekdayName(int day);
System::UIString ShortWeekdayName(const QDate& date);
// "MO" .. "SU" (context "Locale") for 1 .. 7; the final text "??" otherwise.
System::UIString NarrowWeekdayName(int day);
System::UIString NarrowWeekdayName(const QDate& date);

// The month name standing alone (context "Locale") for 1 January .. 12 December; the final text
// "INVALID MONTH" otherwise.
System::UIString MonthName(int month);
// The month name as used after a day number (context "LocaleGenitive"); "INVALID MONTH" otherwise.
System::UIString MonthNameGenitive(int month);

// `format` (left unchanged) with the number as %1 and the unit "m" or "km" as %2: whole metres
// below 1000, kilometres with one locale-formatted decimal below 9950, whole kilometres (halves
// rounded up) from 9950 on.
System::UIString FormatDistance(int metres, const System::UIString& format);

// "%1 Gb", "%1 Mb", "%1 Kb" or "%1 b" (context "LocaleSize") with the size in binary multiples and
// one locale-formatted decimal: a unit is used from 0.8 of it on (0.8 GiB, 0.8 MiB), kilobytes
// only above 1024 bytes.
System::UIString FormatDataSize(qint64 bytes);

// "%1 %2" (context "Locale"): the month name, finished at the call, and the year.
System::UIString FormatMonthAndYear(const QDate& date);
// "%2 %1 %3" (context "Locale"): the day, the genitive month name finished at the call, the year.
System::UIString FormatFullDate(const QDate& date);

// Whole days alone ("%n days") when there is one, else hours and minutes, each only when at least
// one ("%n hours", "%n minutes", context "Locale"), joined by a blank; "less then a minute" for
// less than one minute, negative counts included.
System::UIString FormatDuration(int minutes);

} // namespace Core
