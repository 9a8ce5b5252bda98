#pragma once

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace LangService {

// One language's text operations. CompareChars orders two characters (0 when the language
// treats them as equal, letter case ignored); dates are OLE Automation dates (days since
// 30 December 1899); day 0 is Monday; size units 0 to 3 are bytes to gigabytes; the plural
// category is a value of Impl::PluralCategory. GetDayName throws unicore::exception
// "Invalid day index", FormatSize "Invalid category". Implementations are immutable and may be
// shared by all threads.
class ILanguageOperation
{
public:
    virtual ~ILanguageOperation() = default;
    virtual int CompareChars(wchar_t a, wchar_t b) const = 0;
    virtual std::wstring ToLower(const std::wstring& text) const = 0;
    virtual std::wstring ToUpper(const std::wstring& text) const = 0;
    virtual std::wstring Capitalize(const std::wstring& text) const = 0;
    // Format 0: day, month and year; any other: month and year.
    virtual std::wstring FormatDate(int format, double date) const = 0;
    virtual std::wstring GetDayName(int dayIndex) const = 0;
    virtual std::wstring FormatSize(const std::wstring& number, int unit) const = 0;
    virtual int GetPluralCategory(unsigned n) const = 0;
};

// The text operations of one language, held by shared pointer; copies share the operation
// object. Read-only once built, so any thread may use it without a lock.
class LangServiceOp
{
public:
    explicit LangServiceOp(boost::shared_ptr<ILanguageOperation> operation) : operation_(std::move(operation)) {}

    int CompareChars(wchar_t a, wchar_t b) const { return operation_->CompareChars(a, b); }
    std::wstring ToLower(const std::wstring& text) const { return operation_->ToLower(text); }
    std::wstring ToUpper(const std::wstring& text) const { return operation_->ToUpper(text); }
    std::wstring Capitalize(const std::wstring& text) const { return operation_->Capitalize(text); }
    std::wstring FormatDate(int format, double date) const { return operation_->FormatDate(format, date); }
    std::wstring GetDayName(int dayIndex) const { return operation_->GetDayName(dayIndex); }

    // Texts below are zero-terminated; a wide string where a text is compared counts up to its
    // first zero. Comparisons and searches ignore letter case, never fail, and treat a null
    // text as equal to anything.

    // At most n characters of each; within them the text that ends first is the smaller.
    int CompareN(const wchar_t* a, const wchar_t* b, unsigned n) const;
    // The text that ends first is the smaller (-1 / 1), else the first differing characters.
    int Compare(const wchar_t* a, const wchar_t* b) const;
    int Compare(const std::wstring& a, const std::wstring& b) const;

    // The first position of the pattern in the text, NotFound when it does not occur; an empty
    // pattern is found at 0. No match runs across a zero inside the text.
    static constexpr unsigned NotFound = unsigned(-1);
    unsigned Find(const wchar_t* text, unsigned textLength, const wchar_t* pattern, unsigned patternLength) const;
    unsigned Find(const wchar_t* text, const wchar_t* pattern) const;
    unsigned Find(const std::wstring& text, const wchar_t* pattern) const;
    unsigned Find(const wchar_t* text, unsigned textLength, const std::wstring& pattern) const;
    unsigned Find(const wchar_t* text, const std::wstring& pattern) const;
    unsigned Find(const std::wstring& text, const std::wstring& pattern) const;

    // Runs of digits compare by their value (leading zeros do not count), the rest as Compare.
    int NaturalCompare(const wchar_t* a, const wchar_t* b) const;
    int NaturalCompare(const std::wstring& a, const std::wstring& b) const;

    // Puts `before` and `after` around every match of `pattern` in `text`, keeping the text's own
    // letters; the inserted texts are not searched. An empty pattern changes nothing.
    void HighlightAll(std::wstring& text, const std::wstring& pattern, const std::wstring& before,
                      const std::wstring& after) const;

    // The form of the count's plural category from a forms text such as {"one": "...", ...},
    // else its "other" form. Throws unicore::exception "invalid plural category" when it has
    // neither, and the forms reader's failures for a malformed forms text.
    std::wstring GetPluralForm(unsigned n, const std::wstring& forms) const;

    // A byte count in the largest unit (bytes, then 1024-multiples) that keeps it below 1000,
    // with one decimal ("%0.1f") above bytes, or written by `number` (given the byte count or the
    // quotient); an empty `number` throws boost::bad_function_call.
    std::wstring FormatFileSize(unsigned bytes) const;
    std::wstring FormatFileSize(unsigned bytes, const boost::function<std::wstring(double)>& number) const;

    // The month and year of a "DD.MM.YYYY" date text in words; `fallback` when not enabled, the
    // date text itself when it is no such text.
    std::wstring FormatMonthYear(bool enabled, const std::wstring& date, const std::wstring& fallback) const;

private:
    boost::shared_ptr<ILanguageOperation> operation_;
};

} // namespace LangService
