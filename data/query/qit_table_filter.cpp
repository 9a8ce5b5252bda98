#include "data/query/qit_table_filter.h"

#include <limits>

namespace VortData {

qit_table_filter::~qit_table_filter()
{
    for (free_filter_base* filter : free_filters_)
        delete filter;
}

void qit_table_filter::add_filter_scan(std::unique_ptr<field_scan_base> scan, field_filter_base* filter)
{
    reserve_one_more(filters_);
    add_owned_scan(std::move(scan));
    filters_.push_back(filter);
}

void qit_table_filter::add_free_filter(std::unique_ptr<free_filter_base> owner, field_filter_base* filter)
{
    reserve_one_more(free_filters_);
    if (filter)
        reserve_one_more(filters_);
    free_filters_.push_back(owner.release());
    if (filter)
        filters_.push_back(filter);
}

bool qit_table_filter::next_accepted(std::uint32_t row)
{
    bool again = !filters_.empty();
    while (again) {
        again = false;
        for (field_filter_base* filter : filters_) {
            if (!filter->seek(row))
                return false;
            const int verdict = filter->status();
            if (verdict == 0)
                continue;
            if (verdict < 0)
                return false;
            const std::uint64_t next = std::uint64_t(row) + unsigned(verdict);
            if (next > std::numeric_limits<std::uint32_t>::max())
                return false;
            row = std::uint32_t(next);
            again = true;
            break;
        }
    }
    return set_row(row);
}

bool qit_table_filter::next(std::uint32_t n)
{
    const std::uint64_t target = std::uint64_t(row()) + n;
    return target <= std::numeric_limits<std::uint32_t>::max() && next_accepted(std::uint32_t(target));
}

} // namespace VortData
