#pragma once

#include <string>

namespace LangService {

// True exactly for '0' to '9'.
bool IsDigit(wchar_t c);

// A letter label for a running index: 0 to 25 give A to Z, 26 to 675 give AA to YZ, any
// larger index gives "".
std::wstring NumberToLetters(unsigned index);

// Checks a date text "DD.MM.YYYY" (day 1 to 31, month 1 to 12, year after 2007) and gives its
// month and year. False for any other text, the outputs then untouched. Throws nothing.
bool ParseMonthYear(const std::wstring& text, unsigned& month, unsigned& year);

} // namespace LangService
