#include "data/langservice/WideText.h"

#include "data/langservice/CLongNum.h"

#include <boost/lexical_cast.hpp>

namespace LangService {

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

std::wstring NumberToLetters(unsigned index)
{
    if (index < 26)
        return std::wstring(1, wchar_t(L'A' + index));
    if (index > 675)
        return std::wstring();
    std::wstring digits = CLongNum(index - 26).ToText(26).get();
    if (digits.size() < 2)
        digits.insert(0, 2 - digits.size(), L'0');
    std::wstring letters;
    for (const wchar_t digit : digits)
        letters += wchar_t(L'A' + (digit <= L'9' ? digit - L'0' : digit - L'A' + 10));
    return letters;
}

bool ParseMonthYear(const std::wstring& text, unsigned& month, unsigned& year)
{
    if (text.size() != 10 || text.find(L'.') != 2 || text.find(L'.', 3) != 5)
        return false;
    try {
        const unsigned day = boost::lexical_cast<unsigned>(text.substr(0, 2));
        const unsigned m = boost::lexical_cast<unsigned>(text.substr(3, 2));
        const unsigned y = boost::lexical_cast<unsigned>(text.substr(6, 4));
        if (day < 1 || day > 31 || m < 1 || m > 12 || y <= 2007)
            return false;
        month = m;
        year = y;
        return true;
    } catch (const boost::bad_lexical_cast&) {
        // A field that is no number makes no date text.
        return false;
    }
}

} // namespace LangService
