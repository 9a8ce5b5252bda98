#include "data/langservice/PluralForms.h"

#include "data/unicore/exception.h"

#include <algorithm>

namespace LangService {
namespace Impl {

namespace {

bool is_space(wchar_t c)
{
    return c == L'\t' || c == L'\n' || c == L'\r' || c == L' ';
}

} // namespace

std::wstring ReadQuotedText(const wchar_t*& position, const wchar_t* end)
{
    for (const wchar_t* at = position; at < end; ++at) {
        if (*at == L'\\') {
            if (++at == end)
                break;
        } else if (*at == L'"') {
            std::wstring text(position, at);
            position = at + 1;
            return text;
        }
    }
    position = end;
    return std::wstring();
}

PluralCategory GetPluralCategoryByName(const std::wstring& name)
{
    static const std::map<std::wstring, PluralCategory> names = {
        {L"zero", zero}, {L"one", one}, {L"two", two}, {L"few", few}, {L"many", many}, {L"other", other}};
    const auto found = names.find(name);
    if (found == names.end())
        throw unicore::exception("Invalid argument for plural category");
    return found->second;
}

std::map<PluralCategory, std::wstring> ReadPluralForms(const std::wstring& text)
{
    std::map<PluralCategory, std::wstring> forms;
    const wchar_t* position = text.c_str();
    const wchar_t* const end = position + std::min(text.size(), text.find(L'\0'));
    std::wstring key;
    std::wstring value;
    bool keyExpected = false;
    bool valueExpected = false;
    while (position < end) {
        while (position < end && is_space(*position))
            ++position;
        if (position < end) {
            const wchar_t c = *position++;
            if (c == L'{' || c == L',') {
                key.clear();
                value.clear();
                keyExpected = true;
                valueExpected = false;
                continue;
            }
            if (c == L':') {
                keyExpected = false;
                valueExpected = true;
            } else if (c == L'"') {
                if (keyExpected)
                    key = ReadQuotedText(position, end);
                else if (valueExpected)
                    value = ReadQuotedText(position, end);
            } else if (c != L'}') {
                throw unicore::exception("Invalid JSON");
            }
        }
        if (!key.empty() && !value.empty()) {
            forms[GetPluralCategoryByName(key)] = value;
            keyExpected = false;
            valueExpected = false;
        }
    }
    return forms;
}

} // namespace Impl
} // namespace LangService
