#pragma once

#include <boost/shared_ptr.hpp>

#include <string>

namespace LangService {
class LangServiceOp;
}

namespace VortData {

// Filter kind: the row's text holds the search text, characters compared by the language
// (letter case ignored). An empty search text accepts every row. Without language operations
// characters must be identical.
struct srv_filter_substring
{
    struct argument
    {
        std::wstring text;
        boost::shared_ptr<LangService::LangServiceOp> language;
    };

    static bool accept(const wchar_t* value, const argument& search);
};

} // namespace VortData
