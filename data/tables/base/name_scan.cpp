#include "data/tables/base/name_scan.h"

namespace VortData {

int walk_accepted(qit_table_filter& scan, const std::function<bool(std::uint32_t row)>& visit)
{
    int calls = 0;
    for (bool found = scan.next_accepted(1); found; found = scan.next(1)) {
        ++calls;
        if (!visit(scan.row()))
            break;
    }
    return calls;
}

} // namespace VortData
