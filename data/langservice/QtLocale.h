#pragma once

#include <cstdint>
#include <string>

namespace LangService {
namespace Impl {

// Case rules of Qt's Unicode tables, the same for every language; reads no QLocale. Stateless,
// so one object serves all threads.
class QtLocale
{
public:
    QtLocale() : lower_(LowerTable()) {}

    // The lower-case forms of the two characters' low 16 bits, subtracted.
    int CompareChars(wchar_t a, wchar_t b) const
    {
        return int(lower_[std::uint16_t(a)]) - int(lower_[std::uint16_t(b)]);
    }
    // The whole text mapped by Qt; the result may differ in length where the mapping says so.
    std::wstring ToLower(const std::wstring& text) const;
    std::wstring ToUpper(const std::wstring& text) const;
    // The first character in upper case, every other in lower case, one for one; "" stays "".
    std::wstring Capitalize(const std::wstring& text) const;

    // Qt's single-character lower-case form of every 16-bit code unit; built once, shared.
    static const std::uint16_t* LowerTable();

private:
    const std::uint16_t* lower_;
};

} // namespace Impl
} // namespace LangService
