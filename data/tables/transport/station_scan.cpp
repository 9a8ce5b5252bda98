#include "data/tables/transport/station_scan.h"

#include "data/columns/table_scan_columns.h"

namespace VortData {

station_scan::station_scan(const srv_fld_data_file_gen& names, const srv_fld_data_file_gen* av_weight,
                           const srv_fld_data_file_gen* importance,
                           std::unique_ptr<srv_alias_table_impl::i_query> aliases)
    : aliases_(std::move(aliases))
{
    av_weight_ = add_column_scan<unsigned int, column_storage::separate, 0x4000>(scan_, av_weight);
    name_ = add_column_scan<const wchar_t*, column_storage::separate, 0x10000>(scan_, names);
    importance_ = add_column_scan<unsigned int, column_storage::grouped, 0x4000>(scan_, importance);
}

station_scan::~station_scan() = default;

bool station_scan::first()
{
    return scan_.set_row(1);
}

bool station_scan::next()
{
    return scan_.advance(1);
}

std::uint32_t station_scan::row() const
{
    return scan_.row();
}

const wchar_t* station_scan::name()
{
    return name_->value();
}

std::uint32_t station_scan::av_weight()
{
    return scan_value<unsigned int>(av_weight_, 0);
}

std::uint32_t station_scan::importance()
{
    return scan_value<unsigned int>(importance_, 0);
}

bool station_scan::first_alias()
{
    return aliases_ && aliases_->first(scan_.row());
}

bool station_scan::next_alias()
{
    return aliases_ && aliases_->next();
}

std::uint32_t station_scan::alias_row()
{
    return aliases_ ? aliases_->row() : 0;
}

const wchar_t* station_scan::alias()
{
    return aliases_ ? aliases_->alias() : nullptr;
}

} // namespace VortData
