#include "data/query/qit_table_scan.h"

namespace VortData {

qit_table_scan::~qit_table_scan()
{
    for (field_scan_base* scan : owned_)
        delete scan;
}

void qit_table_scan::add_owned_scan(std::unique_ptr<field_scan_base> scan)
{
    reserve_one_more(owned_);
    owned_.push_back(scan.get());
    scan.release();
}

void qit_table_scan::add_column_scan(std::unique_ptr<field_scan_base> scan)
{
    reserve_one_more(columns_);
    field_scan_base* raw = scan.get();
    add_owned_scan(std::move(scan));
    columns_.push_back(raw);
}

bool qit_table_scan::set_row(std::uint32_t row)
{
    // The columns' segment tables lie apart: their first reads are started together.
    if (columns_.size() > 1)
        for (field_scan_base* scan : columns_)
            scan->prefetch(row);
    for (field_scan_base* scan : columns_)
        if (!scan->seek(row))
            return false;
    return true;
}

bool qit_table_scan::advance(std::uint32_t n)
{
    for (field_scan_base* scan : columns_)
        if (!scan->advance(n))
            return false;
    return true;
}

} // namespace VortData
