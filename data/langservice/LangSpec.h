#pragma once

#include "data/langservice/PluralCategory.h"

#include <cstdint>
#include <string>

namespace LangService {
namespace Impl {

// One range of 16-bit code units and the ordering group of its characters. A table of them
// ends with a record whose first unit is 0; its group answers for characters in no range.
struct CharGroupRange
{
    std::uint16_t first;
    std::uint16_t last;
    int group;
};

// The constant texts and rules of one language. Texts are NUL-terminated UTF-16.
// Date layouts hold "{d}" (day), "{M}" (month), "{G}" (month after a day number), "{y}" (year)
// and "{o}" (the ordinal mark written after the day 1).
struct LanguageTables
{
    const char16_t* dayNames[7];
    struct SizeUnit
    {
        int unit;
        const char16_t* text;
    } sizeUnits[4];
    const char16_t* months[12];
    const char16_t* genitiveMonths[12];
    const char16_t* dayMonthYear;
    const char16_t* monthYear;
    const char16_t* ordinalMark;
    PluralCategory (*plural)(std::uint32_t n);
    const CharGroupRange* groups; // null: every character is in group 0
};

int CharGroup(const LanguageTables& language, std::uint16_t c);
// CharGroup of every 16-bit code unit, built once per table; null when every group is 0.
const std::int8_t* CharGroupTable(const LanguageTables& language);
// Throws unicore::exception "Invalid day index" outside 0 to 6.
std::wstring DayName(const LanguageTables& language, int dayIndex);
// The number text and the unit's name by "{0} {1}". Throws unicore::exception "Invalid category"
// for a unit outside 0 to 3 and "Unordered category array" when the unit table is out of order.
std::wstring SizeText(const LanguageTables& language, const std::wstring& number, int unit);
// An OLE Automation date (days since 30 December 1899) in words; format 0 gives day, month and
// year, any other format month and year. The time of day is ignored. Never fails.
std::wstring DateText(const LanguageTables& language, int format, double date);

struct Czech { static const LanguageTables& tables(); };
struct English { static const LanguageTables& tables(); };
struct Spanish { static const LanguageTables& tables(); };
struct Armenian { static const LanguageTables& tables(); };
struct Italian { static const LanguageTables& tables(); };
struct Russian { static const LanguageTables& tables(); };

// The rules of one language: ordering group, plural category, day names, size units and dates.
// Stateless; every operation may run on any thread at once.
template <class Language>
class LangSpec
{
public:
    int GetCharGroup(std::uint16_t c) const
    {
        static const std::int8_t* const groups = CharGroupTable(Language::tables());
        return groups != nullptr ? groups[c] : 0;
    }
    PluralCategory GetPluralCategory(int n) const { return Language::tables().plural(std::uint32_t(n)); }
    std::wstring GetDayName(int dayIndex) const { return DayName(Language::tables(), dayIndex); }
    std::wstring FormatSize(const std::wstring& number, int unit) const
    {
        return SizeText(Language::tables(), number, unit);
    }
    std::wstring FormatDate(int format, double date) const { return DateText(Language::tables(), format, date); }
};

using LangSpecCS = LangSpec<Czech>;
using LangSpecEN = LangSpec<English>;
using LangSpecES = LangSpec<Spanish>;
using LangSpecHY = LangSpec<Armenian>;
using LangSpecIT = LangSpec<Italian>;
using LangSpecRU = LangSpec<Russian>;

} // namespace Impl
} // namespace LangService
