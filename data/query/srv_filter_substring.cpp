#include "data/query/srv_filter_substring.h"

#include "data/langservice/LangServiceOp.h"

#include <cwchar>

namespace VortData {

bool srv_filter_substring::accept(const wchar_t* value, const argument& search)
{
    if (!value)
        return search.text.empty();
    if (search.language)
        return search.language->Find(value, search.text) != LangService::LangServiceOp::NotFound;
    return std::wcsstr(value, search.text.c_str()) != nullptr;
}

} // namespace VortData
