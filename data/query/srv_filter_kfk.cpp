#include "data/query/srv_filter_kfk.h"

#include "data/query/qit_table_idxfilter.h"
#include "data/query/srv_filter_idxval.h"

namespace VortData {

bool srv_filter_kfk::seek(std::uint32_t row)
{
    valid_ = scan_->find_value(row);
    if (valid_)
        row_ = row;
    return valid_;
}

int srv_filter_kfk::distance() const
{
    qit_table_scan::data_field_base<unsigned int>* key = scan_->driving_scan();
    if (!valid_ || key == nullptr)
        return -1;
    return row_distance(key->value(), row_);
}

} // namespace VortData
