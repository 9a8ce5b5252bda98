#pragma once

#include "data/query/qit_table_filter.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>

namespace LangService {
class LangServiceOp;
}

namespace VortData {

// Adds to `scan` a scan of a name column over a copy of `reader`: a substring filter for a
// non-empty `text` (compared by `language`), a plain scan visiting every row otherwise. The
// scan owns what is added; the returned scan gives the current row's name.
template <template <class, class> class R, class D>
qit_table_scan::data_field_base<const wchar_t*>* add_name_filter(
    qit_table_filter& scan, const R<const wchar_t*, D>& reader, const wchar_t* text,
    const boost::shared_ptr<LangService::LangServiceOp>& language)
{
    if (text != nullptr && *text != L'\0')
        return scan.add_substring_filter(reader, text, language);
    return scan.add_field_scan(reader);
}

// Visits the accepted rows of `scan` from row 1 on, in order, until `visit` returns false;
// gives the number of visits, the one that returned false included.
int walk_accepted(qit_table_filter& scan, const std::function<bool(std::uint32_t row)>& visit);

} // namespace VortData
