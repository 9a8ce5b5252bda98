#include "core/localisation/LocaleFormats.h"

#include <QCoreApplication>
#include <QDate>

#include <cstddef>

namespace Core {

namespace {

const char* const kLocale = "Locale";

const char* const kShortWeekdays[] = {
    QT_TRANSLATE_NOOP("Locale", "MON"), QT_TRANSLATE_NOOP("Locale", "TUE"), QT_TRANSLATE_NOOP("Locale", "WED"),
    QT_TRANSLATE_NOOP("Locale", "THU"), QT_TRANSLATE_NOOP("Locale", "FRI"), QT_TRANSLATE_NOOP("Locale", "SAT"),
    QT_TRANSLATE_NOOP("Locale", "SUN"),
};

const char* const kNarrowWeekdays[] = {
    QT_TRANSLATE_NOOP("Locale", "MO"), QT_TRANSLATE_NOOP("Locale", "TU"), QT_TRANSLATE_NOOP("Locale", "WE"),
    QT_TRANSLATE_NOOP("Locale", "TH"), QT_TRANSLATE_NOOP("Locale", "FR"), QT_TRANSLATE_NOOP("Locale", "SA"),
    QT_TRANSLATE_NOOP("Locale", "SU"),
};

// The same source texts serve the contexts "Locale" and "LocaleGenitive".
const char* const kMonths[] = {
    QT_TRANSLATE_NOOP("Locale", "January"),   QT_TRANSLATE_NOOP("Locale", "February"),
    QT_TRANSLATE_NOOP("Locale", "March"),     QT_TRANSLATE_NOOP("Locale", "April"),
    QT_TRANSLATE_NOOP("Locale", "May"),       QT_TRANSLATE_NOOP("Locale", "June"),
    QT_TRANSLATE_NOOP("Locale", "July"),      QT_TRANSLATE_NOOP("Locale", "August"),
    QT_TRANSLATE_NOOP("Locale", "September"), QT_TRANSLATE_NOOP("Locale", "October"),
    QT_TRANSLATE_NOOP("Locale", "November"),  QT_TRANSLATE_NOOP("Locale", "December"),
};

// The name of `number` (1-based) from `names` in `context`; the final `invalid` text when out of range.
template <std::size_t N>
System::UIString NameOf(const char* context, const char* const (&names)[N], int number, const char* invalid)
{
    if (number < 1 || number > static_cast<int>(N))
        return System::UIString(QString::fromLatin1(invalid));
    return System::UIString(context, names[number - 1]);
}

// The plural text of a count at least 1, finished now; empty below 1.
QString PluralPart(const char* source, int count)
{
    return count >= 1 ? QCoreApplication::translate(kLocale, source, nullptr, count) : QString();
}

} // namespace

QString FormatOrganizationCount(int count)
{
    return QCoreApplication::translate("Locale-Plural", "%n organization(s)", nullptr, count);
}

System::UIString ShortWeekdayName(int day) { return NameOf(kLocale, kShortWeekdays, day, "???"); }
System::UIString ShortWeekdayName(const QDate& date) { return ShortWeekdayName(date.dayOfWeek()); }

System::UIString NarrowWeekdayName(int day) { return NameOf(kLocale, kNarrowWeekdays, day, "??"); }
System::UIString NarrowWeekdayName(const QDate& date) { return NarrowWeekdayName(date.dayOfWeek()); }

System::UIString MonthName(int month) { return NameOf(kLocale, kMonths, month, "INVALID MONTH"); }
System::UIString MonthNameGenitive(int month) { return NameOf("LocaleGenitive", kMonths, month, "INVALID MONTH"); }

System::UIString FormatDistance(int metres, const System::UIString& format)
{
    System::UIString text(format);
    if (metres >= 1000) {
        // 9950 m is the first distance that one decimal would show as 10.0 km; halves round up.
        if (metres >= 9950)
            text.arg(metres / 1000 + (metres % 1000 >= 500 ? 1 : 0));
        else
            text.localeArg(metres / 1000.0, 'f', 1);
        return text.arg(System::UIString(kLocale, QT_TRANSLATE_NOOP("Locale", "km")));
    }
    return text.arg(metres).arg(System::UIString(kLocale, QT_TRANSLATE_NOOP("Locale", "m")));
}

System::UIString FormatDataSize(qint64 bytes)
{
    struct Unit { qint64 above; int shift; const char* format; };
    static const Unit units[] = {
        {858993459, 30, QT_TRANSLATE_NOOP("LocaleSize", "%1 Gb")},   // 0.8 GiB
        {838860, 20, QT_TRANSLATE_NOOP("LocaleSize", "%1 Mb")},      // 0.8 MiB
        {1024, 10, QT_TRANSLATE_NOOP("LocaleSize", "%1 Kb")},
    };
    const Unit* unit = nullptr;
    for (const Unit& candidate : units) {
        if (bytes > candidate.above) {
            unit = &candidate;
            break;
        }
    }
    const char* format = unit ? unit->format : QT_TRANSLATE_NOOP("LocaleSize", "%1 b");
    const double value = unit ? static_cast<double>(bytes) / static_cast<double>(qint64(1) << unit->shift)
                              : static_cast<double>(bytes);
    return System::UIString("LocaleSize", format).localeArg(value, 'f', 1);
}

System::UIString FormatMonthAndYear(const QDate& date)
{
    return System::UIString(kLocale, QT_TRANSLATE_NOOP("Locale", "%1 %2"))
        .arg(MonthName(date.month()).toString())
        .arg(date.year());
}

System::UIString FormatFullDate(const QDate& date)
{
    return System::UIString(kLocale, QT_TRANSLATE_NOOP("Locale", "%2 %1 %3"))
        .arg(date.day())
        .arg(MonthNameGenitive(date.month()).toString())
        .arg(date.year());
}

System::UIString FormatDuration(int minutes)
{
    const QString days = PluralPart(QT_TRANSLATE_NOOP("Locale", "%n days"), minutes / 1440);
    if (!days.isEmpty())
        return System::UIString(days);
    const QString hours = PluralPart(QT_TRANSLATE_NOOP("Locale", "%n hours"), minutes / 60);
    const QString rest = PluralPart(QT_TRANSLATE_NOOP("Locale", "%n minutes"), minutes % 60);
    if (!hours.isEmpty() && !rest.isEmpty())
        return System::UIString(QStringLiteral("%1 %2")).arg(hours).arg(rest);
    if (!hours.isEmpty() || !rest.isEmpty())
        return System::UIString(hours.isEmpty() ? rest : hours);
    return System::UIString(kLocale, QT_TRANSLATE_NOOP("Locale", "less then a minute"));
}

} // namespace Core
