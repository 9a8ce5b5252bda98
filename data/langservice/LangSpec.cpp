#include "data/langservice/LangSpec.h"

#include "data/langservice/HtmlText.h"
#include "data/unicore/exception.h"
#include "data/unicore/text.h"

#include <QMutex>
#include <QMutexLocker>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace LangService {
namespace Impl {

namespace {

std::wstring wide(const char16_t* text)
{
    return unicore::utf16_to_utf32(reinterpret_cast<const unsigned short*>(text));
}

PluralCategory one_or_other(std::uint32_t n)
{
    return n == 1 ? one : other;
}

PluralCategory czech_plural(std::uint32_t n)
{
    if (n == 1)
        return one;
    return n >= 2 && n <= 4 ? few : other;
}

PluralCategory russian_plural(std::uint32_t n)
{
    const std::uint32_t d = n % 10;
    const std::uint32_t h = n % 100;
    if (d == 1 && h != 11)
        return one;
    if (d >= 2 && d <= 4 && (h < 12 || h > 14))
        return few;
    if (d == 0 || (d >= 5 && d <= 9) || (h >= 11 && h <= 14))
        return many;
    return other;
}

const CharGroupRange russian_groups[] = {
    {0x0436, 0x044F, 3}, {0x0430, 0x0435, 1}, {0x0020, 0x0020, 0}, {0x0416, 0x042F, 3},
    {0x0410, 0x0415, 1}, {0x0030, 0x0039, 5}, {0x0061, 0x007A, 4}, {0x0041, 0x005A, 4},
    {0x0451, 0x0451, 2}, {0x0401, 0x0401, 2}, {0x0000, 0x0000, 10},
};

#define QZ_EN_MONTHS u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August", \
    u"September", u"October", u"November", u"December"
#define QZ_ES_MONTHS u"enero", u"febrero", u"marzo", u"abril", u"mayo", u"junio", u"julio", u"agosto", \
    u"septiembre", u"octubre", u"noviembre", u"diciembre"
#define QZ_HY_MONTHS u"հունվար", u"փետրվար", u"մարտ", u"ապրիլ", u"մայիս", u"հունիս", u"հուլիս", u"օգոստոս", \
    u"սեպտեմբեր", u"հոկտեմբեր", u"նոյեմբեր", u"դեկտեմբեր"
#define QZ_IT_MONTHS u"gennaio", u"febbraio", u"marzo", u"aprile", u"maggio", u"giugno", u"luglio", u"agosto", \
    u"settembre", u"ottobre", u"novembre", u"dicembre"
#define QZ_LATIN_UNITS {{0, u"b"}, {1, u"Kb"}, {2, u"Mb"}, {3, u"Gb"}}

const LanguageTables czech = {
    {u"po", u"út", u"st", u"čt", u"pá", u"so", u"ne"},
    {{0, u"B"}, {1, u"kB"}, {2, u"MB"}, {3, u"GB"}},
    {u"leden", u"únor", u"březen", u"duben", u"květen", u"červen", u"červenec", u"srpen", u"září", u"říjen",
     u"listopad", u"prosinec"},
    {u"ledna", u"února", u"března", u"dubna", u"května", u"června", u"července", u"srpna", u"září", u"října",
     u"listopadu", u"prosince"},
    u"{d}. {G} {y}", u"{M} {y}", u"", czech_plural, nullptr};

const LanguageTables english = {
    {u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat", u"Sun"}, QZ_LATIN_UNITS, {QZ_EN_MONTHS}, {QZ_EN_MONTHS},
    u"{d} {M}, {y}", u"{M}, {y}", u"", one_or_other, nullptr};

const LanguageTables spanish = {
    {u"lu", u"ma", u"mi", u"ju", u"vi", u"sá", u"do"}, QZ_LATIN_UNITS, {QZ_ES_MONTHS}, {QZ_ES_MONTHS},
    u"{d} de {M} de {y}", u"{M} de {y}", u"", one_or_other, nullptr};

const LanguageTables armenian = {
    {u"Երկ", u"Երք", u"Չոր", u"Հնգ", u"Ուր", u"Շաբ", u"Կիր"}, QZ_LATIN_UNITS, {QZ_HY_MONTHS}, {QZ_HY_MONTHS},
    u"{d} {M} {y}", u"{M} {y}", u"", one_or_other, nullptr};

const LanguageTables italian = {
    {u"lun", u"mar", u"mer", u"gio", u"ven", u"sab", u"dom"}, QZ_LATIN_UNITS, {QZ_IT_MONTHS}, {QZ_IT_MONTHS},
    u"{d}{o} {M} {y}", u"{M} {y}", u"\u00BA", one_or_other, nullptr};

const LanguageTables russian = {
    {u"Пн", u"Вт", u"Ср", u"Чт", u"Пт", u"Сб", u"Вс"},
    {{0, u"Б"}, {1, u"КБ"}, {2, u"МБ"}, {3, u"ГБ"}},
    {u"январь", u"февраль", u"март", u"апрель", u"май", u"июнь", u"июль", u"август", u"сентябрь", u"октябрь",
     u"ноябрь", u"декабрь"},
    {u"января", u"февраля", u"марта", u"апреля", u"мая", u"июня", u"июля", u"августа", u"сентября", u"октября",
     u"ноября", u"декабря"},
    u"{d} {G} {y}", u"{M} {y}", u"", russian_plural, russian_groups};

#undef QZ_EN_MONTHS
#undef QZ_ES_MONTHS
#undef QZ_HY_MONTHS
#undef QZ_IT_MONTHS
#undef QZ_LATIN_UNITS

struct CalendarDate
{
    std::uint16_t day;
    std::uint16_t month;
    std::uint16_t year;
};

// Fliegel and Van Flandern's conversion of a Julian day number, divisions truncating toward zero.
// Worked in 64 bits so that no day number, however far off, overflows.
CalendarDate calendar_date(std::int64_t n)
{
    std::int64_t l = n + 68569;
    const std::int64_t c = (4 * l) / 146097;
    l = l - (146097 * c + 3) / 4;
    const std::int64_t i = (4000 * (l + 1)) / 1461001;
    l = l - (1461 * i) / 4 + 31;
    const std::int64_t j = (80 * l) / 2447;
    const std::int64_t day = l - (2447 * j) / 80;
    l = j / 11;
    const std::int64_t month = j + 2 - 12 * l;
    const std::int64_t year = 100 * (c - 49) + i + l;
    return {std::uint16_t(day), std::uint16_t(month), std::uint16_t(year)};
}

// The day number of a date value, truncated toward zero into 32 bits; values beyond the int
// range (and NaN) stay at its ends instead of overflowing.
std::int64_t julian_day(double date)
{
    const double n = std::trunc(date + 2415019.0);
    if (!(n >= double(std::numeric_limits<std::int32_t>::min())))
        return std::numeric_limits<std::int32_t>::min();
    if (n > double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return std::int64_t(n);
}

} // namespace

int CharGroup(const LanguageTables& language, std::uint16_t c)
{
    if (language.groups == nullptr)
        return 0;
    const CharGroupRange* range = language.groups;
    for (; range->first != 0; ++range)
        if (range->first <= c && c <= range->last)
            return range->group;
    return range->group;
}

const std::int8_t* CharGroupTable(const LanguageTables& language)
{
    if (language.groups == nullptr)
        return nullptr;
    // Only the Russian tables have groups; each table is built once and kept for the process.
    static QMutex mutex;
    static std::map<const LanguageTables*, std::vector<std::int8_t>> tables;   // guarded by mutex
    QMutexLocker lock(&mutex);
    std::vector<std::int8_t>& table = tables[&language];
    if (table.empty()) {
        table.resize(0x10000);
        for (std::uint32_t c = 0; c < 0x10000; ++c)
            table[c] = std::int8_t(CharGroup(language, std::uint16_t(c)));
    }
    return table.data();
}

std::wstring DayName(const LanguageTables& language, int dayIndex)
{
    if (unsigned(dayIndex) > 6)
        throw unicore::exception("Invalid day index");
    return wide(language.dayNames[dayIndex]);
}

std::wstring SizeText(const LanguageTables& language, const std::wstring& number, int unit)
{
    std::wstring text = L"{0} {1}";
    ReplaceAll(text, L"{0}", number);
    if (unit < 0 || unit > 3)
        throw unicore::exception("Invalid category");
    if (language.sizeUnits[unit].unit != unit)
        throw unicore::exception("Unordered category array");
    ReplaceAll(text, L"{1}", wide(language.sizeUnits[unit].text));
    return text;
}

std::wstring DateText(const LanguageTables& language, int format, double date)
{
    const CalendarDate d = calendar_date(julian_day(date));
    // The month of a valid date is 1 to 12; far-off day numbers are kept inside the tables.
    const unsigned month = (d.month + 11u) % 12u;
    std::wstring text = wide(format == 0 ? language.dayMonthYear : language.monthYear);
    ReplaceAll(text, L"{d}", std::to_wstring(d.day));
    ReplaceAll(text, L"{o}", d.day == 1 ? wide(language.ordinalMark) : std::wstring());
    ReplaceAll(text, L"{y}", std::to_wstring(d.year));
    ReplaceAll(text, L"{M}", wide(language.months[month]));
    ReplaceAll(text, L"{G}", wide(language.genitiveMonths[month]));
    return text;
}

const LanguageTables& Czech::tables() { return czech; }
const LanguageTables& English::tables() { return english; }
const LanguageTables& Spanish::tables() { return spanish; }
const LanguageTables& Armenian::tables() { return armenian; }
const LanguageTables& Italian::tables() { return italian; }
const LanguageTables& Russian::tables() { return russian; }

} // namespace Impl
} // namespace LangService
