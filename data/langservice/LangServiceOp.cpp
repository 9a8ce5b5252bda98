#include "data/langservice/LangServiceOp.h"

#include "data/langservice/PluralForms.h"
#include "data/langservice/WideText.h"
#include "data/unicore/exception.h"
#include "data/unicore/text.h"

#include <cstdint>
#include <cstdio>
#include <cwchar>

namespace LangService {

namespace {

unsigned length_of(const wchar_t* text)
{
    return text == nullptr ? 0 : unsigned(std::wcslen(text));
}

// The length of a wide string up to its first zero.
unsigned length_of(const std::wstring& text)
{
    return length_of(text.c_str());
}

} // namespace

int LangServiceOp::CompareN(const wchar_t* a, const wchar_t* b, unsigned n) const
{
    if (a == nullptr || b == nullptr)
        return 0;
    for (; *a != 0 && n != 0 && *b != 0; ++a, ++b, --n) {
        if (*a == *b)   // one character is equal to itself in every language
            continue;
        if (const int order = CompareChars(*a, *b))
            return order;
    }
    if (n == 0)
        return 0;
    if (*a != 0)
        return 1;
    return *b != 0 ? -1 : 0;
}

int LangServiceOp::Compare(const wchar_t* a, const wchar_t* b) const
{
    if (a == nullptr || b == nullptr)
        return 0;
    for (;; ++a, ++b) {
        if (*a == 0)
            return *b != 0 ? -1 : 0;
        if (*b == 0)
            return 1;
        if (*a == *b)   // one character is equal to itself in every language
            continue;
        if (const int order = CompareChars(*a, *b))
            return order;
    }
}

int LangServiceOp::Compare(const std::wstring& a, const std::wstring& b) const
{
    return Compare(a.c_str(), b.c_str());
}

unsigned LangServiceOp::Find(const wchar_t* text, unsigned textLength, const wchar_t* pattern,
                             unsigned patternLength) const
{
    if (textLength < patternLength)
        return NotFound;
    for (unsigned i = 0; i <= textLength - patternLength; ++i)
        if (CompareN(text + i, pattern, patternLength) == 0)
            return i;
    return NotFound;
}

unsigned LangServiceOp::Find(const wchar_t* text, const wchar_t* pattern) const
{
    return Find(text, length_of(text), pattern, length_of(pattern));
}

unsigned LangServiceOp::Find(const std::wstring& text, const wchar_t* pattern) const
{
    return Find(text.c_str(), length_of(text), pattern, length_of(pattern));
}

unsigned LangServiceOp::Find(const wchar_t* text, unsigned textLength, const std::wstring& pattern) const
{
    return Find(text, textLength, pattern.c_str(), length_of(pattern));
}

unsigned LangServiceOp::Find(const wchar_t* text, const std::wstring& pattern) const
{
    return Find(text, length_of(text), pattern.c_str(), length_of(pattern));
}

unsigned LangServiceOp::Find(const std::wstring& text, const std::wstring& pattern) const
{
    return Find(text.c_str(), length_of(text), pattern.c_str(), length_of(pattern));
}

int LangServiceOp::NaturalCompare(const wchar_t* a, const wchar_t* b) const
{
    if (a == nullptr || b == nullptr)
        return 0;
    for (;;) {
        if (*a == 0)
            return *b != 0 ? -1 : 0;
        if (*b == 0)
            return 1;
        const bool digitA = IsDigit(*a);
        const bool digitB = IsDigit(*b);
        if (digitA != digitB)
            return CompareChars(*a, *b);
        if (!digitA) {
            for (; *a != 0 && *b != 0 && !IsDigit(*a) && !IsDigit(*b); ++a, ++b)
                if (const int order = CompareChars(*a, *b))
                    return order;
            continue;
        }
        while (*a == L'0')
            ++a;
        while (*b == L'0')
            ++b;
        int difference = 0;
        for (; IsDigit(*a) && IsDigit(*b); ++a, ++b)
            if (difference == 0 && *a != *b)
                difference = *a < *b ? -1 : 1;
        if (IsDigit(*a))
            return 1;
        if (IsDigit(*b))
            return -1;
        if (difference != 0)
            return difference;
    }
}

int LangServiceOp::NaturalCompare(const std::wstring& a, const std::wstring& b) const
{
    return NaturalCompare(a.c_str(), b.c_str());
}

void LangServiceOp::HighlightAll(std::wstring& text, const std::wstring& pattern, const std::wstring& before,
                                 const std::wstring& after) const
{
    if (pattern.empty())
        return;
    const std::size_t m = pattern.size();
    for (std::size_t pos = 0;;) {
        const unsigned found = Find(text.c_str() + pos, pattern.c_str());
        if (found == NotFound)
            return;
        pos += found;
        const std::wstring marked = before + text.substr(pos, m) + after;
        text.replace(pos, m, marked);
        pos += marked.size();
    }
}

std::wstring LangServiceOp::GetPluralForm(unsigned n, const std::wstring& forms) const
{
    const std::map<Impl::PluralCategory, std::wstring> read = Impl::ReadPluralForms(forms);
    auto found = read.find(Impl::PluralCategory(operation_->GetPluralCategory(n)));
    if (found == read.end())
        found = read.find(Impl::other);
    if (found == read.end())
        throw unicore::exception("invalid plural category");
    return found->second;
}

namespace {

struct SizeStep
{
    int unit;
    double divisor;
};

// The unit of a byte count: each unit holds counts up to 1000 of it.
SizeStep size_step(unsigned bytes)
{
    if (bytes < 1000u)
        return {0, 1.0};
    if (bytes < 1024000u)
        return {1, 1024.0};
    if (bytes < 1048576000u)
        return {2, 1048576.0};
    return {3, 1073741824.0};
}

std::wstring one_decimal(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%0.1f", double(float(value)));
    return unicore::utf8_to_utf32(text);
}

} // namespace

std::wstring LangServiceOp::FormatFileSize(unsigned bytes) const
{
    const SizeStep step = size_step(bytes);
    const std::wstring number = step.unit == 0 ? std::to_wstring(bytes) : one_decimal(bytes / step.divisor);
    return operation_->FormatSize(number, step.unit);
}

std::wstring LangServiceOp::FormatFileSize(unsigned bytes, const boost::function<std::wstring(double)>& number) const
{
    const SizeStep step = size_step(bytes);
    return operation_->FormatSize(number(step.unit == 0 ? double(bytes) : bytes / step.divisor), step.unit);
}

std::wstring LangServiceOp::FormatMonthYear(bool enabled, const std::wstring& date, const std::wstring& fallback) const
{
    if (!enabled)
        return fallback;
    unsigned month = 0;
    unsigned year = 0;
    if (!ParseMonthYear(date, month, year))
        return date;
    // Julian day number of the month's first day (Fliegel and Van Flandern), then the date value.
    const std::int64_t m = month;
    const std::int64_t y = year;
    const std::int64_t c = (m - 14) / 12;
    const std::int64_t jdn = 1461 * (y + 4800 + c) / 4 + 367 * (m - 2 - 12 * c) / 12 - 3 * ((y + 4900 + c) / 100) / 4 +
                             1 - 32075;
    return FormatDate(1, double(jdn - 2415019));
}

} // namespace LangService
