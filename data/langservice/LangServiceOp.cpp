#include "data/langservice/LangServiceOp.h"

#include <cwchar>

namespace LangService {

int Find(const LangServiceOp& language, const wchar_t* text, const std::wstring& search)
{
    const ILanguageOperation& op = language.operation();
    const std::size_t n = std::wcslen(text);
    const std::size_t m = search.size();
    if (m > n)
        return -1;
    for (std::size_t p = 0; p + m <= n; ++p) {
        std::size_t i = 0;
        while (i < m && op.CompareChars(text[p + i], search[i]) == 0)
            ++i;
        if (i == m)
            return int(p);
    }
    return -1;
}

int Compare(const LangServiceOp& language, const wchar_t* first, const wchar_t* second)
{
    if (first == nullptr || second == nullptr)
        return 0;
    const ILanguageOperation& op = language.operation();
    for (;; ++first, ++second) {
        if (*first == 0)
            return *second == 0 ? 0 : -1;
        if (*second == 0)
            return 1;
        if (const int order = op.CompareChars(*first, *second))
            return order;
    }
}

namespace {

bool is_digit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The length of the digit run at `text` after its leading zeros, which `text` skips.
std::size_t significant_digits(const wchar_t*& text)
{
    while (*text == L'0' && is_digit(text[1]))
        ++text;
    std::size_t length = 0;
    while (is_digit(text[length]))
        ++length;
    return length;
}

} // namespace

int NaturalCompare(const LangServiceOp& language, const wchar_t* a, const wchar_t* b)
{
    const ILanguageOperation& op = language.operation();
    while (*a != L'\0' && *b != L'\0') {
        if (is_digit(*a) && is_digit(*b)) {
            const std::size_t la = significant_digits(a);
            const std::size_t lb = significant_digits(b);
            if (la != lb)
                return la < lb ? -1 : 1;
            for (std::size_t i = 0; i < la; ++i)
                if (a[i] != b[i])
                    return a[i] < b[i] ? -1 : 1;
            a += la;
            b += lb;
            continue;
        }
        const int order = op.CompareChars(*a, *b);
        if (order != 0)
            return order;
        ++a;
        ++b;
    }
    if (*a == L'\0')
        return *b == L'\0' ? 0 : -1;
    return 1;
}

} // namespace LangService
