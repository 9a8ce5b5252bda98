#include "data/query/qit_table_idxfilter.h"

namespace VortData {

bool qit_table_idxfilter::find_value(std::uint32_t value)
{
    return driver_ && driver_->find_value(value) && next_accepted(driver_->row());
}

bool qit_table_idxfilter::goto_row(std::uint32_t row)
{
    return driver_ && driver_->goto_row(row) && next_accepted(row);
}

void qit_table_idxfilter::add_driving_filter(std::unique_ptr<field_scan_base> scan, field_filter_base* filter,
                                             data_field_idxfilter_base* driver)
{
    add_filter_scan(std::move(scan), filter);
    driver_ = driver;
    driving_scan_ = dynamic_cast<data_field_base<unsigned int>*>(driver);
}

} // namespace VortData
