#pragma once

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

    const ILanguageOperation& operation() const { return *operation_; }

private:
    boost::shared_ptr<ILanguageOperation> operation_;
};

// The first position (from 0) at which `search` occurs in the zero-terminated `text`, with
// characters compared by the language; -1 when it does not occur (also when `search` is
// longer than `text`); 0 for an empty `search`. Throws nothing.
int Find(const LangServiceOp& language, const wchar_t* text, const std::wstring& search);

// Compares two zero-terminated texts character by character by the language: 0 when equal
// (and when either is null), -1 when `first` ends first, 1 when `second` does, else the first
// non-zero character comparison. Throws nothing.
int Compare(const LangServiceOp& language, const wchar_t* first, const wchar_t* second);

// Natural order of two zero-terminated texts: runs of decimal digits compare by their value
// (leading "0"s skipped, the longer remaining run greater, then digit by digit), other
// characters by the language; a text ending first is smaller. Negative, 0 or positive.
int NaturalCompare(const LangServiceOp& language, const wchar_t* a, const wchar_t* b);

} // namespace LangService
