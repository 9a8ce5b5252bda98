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
        while (i < m && op.compare(text[p + i], search[i]) == 0)
            ++i;
        if (i == m)
            return int(p);
    }
    return -1;
}

} // namespace LangService
