#pragma once

#include <boost/shared_ptr.hpp>

#include <string>

namespace LangService {

// A language's character rules. compare is 0 for characters the language treats as equal,
// else a signed order. Implementations are immutable and may be shared by all threads.
class ILanguageOperation
{
public:
    virtual ~ILanguageOperation() = default;
    virtual int compare(wchar_t a, wchar_t b) const = 0;
};

// The text operations of one language, held by shared pointer; read-only once built.
class LangServiceOp
{
public:
    explicit LangServiceOp(boost::shared_ptr<ILanguageOperation> operation) : operation_(std::move(operation)) {}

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
