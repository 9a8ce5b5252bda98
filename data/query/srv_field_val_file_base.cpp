#include "data/query/srv_field_val_file_base.h"

#include <algorithm>

namespace VortData {

srv_field_val_file_base::srv_field_val_file_base(const srv_fld_data_file_gen::data_file& file, std::uint32_t cache_size)
    : stream_(file.dir, file.data, cache_size)
{
}

srv_field_val_file_base::srv_field_val_file_base(const srv_ifld_data_file_gen::data_file& file,
                                                 std::uint32_t cache_size)
    : stream_(file.dir, file.data, cache_size), values_(entry_locator(file.idir))
{
}

bool srv_field_val_file_base::locate_row(std::uint32_t row, std::uint32_t& first_row)
{
    segment_index& segments = stream_.segments();
    const std::uint32_t start = segments.find_segment(row);
    if (segments.is_sentinel(segments.current_offset()) || row < segments.current_key() ||
        start > stream_.data_size())
        return false;
    stream_.set_position(start);
    stream_.prefetch();
    first_row = segments.current_key();
    return true;
}

bool srv_field_val_file_base::locate_value_entry(std::uint32_t value, std::uint32_t& first_value)
{
    positioned_ = false;
    if (!values_)
        return false;
    const std::uint32_t offset = values_->locate(value);
    if (values_->is_sentinel(offset))
        return false;
    segment_index& segments = stream_.segments();
    const std::uint64_t dir_offset = std::uint64_t(offset / values_->entry_size()) * 8;
    if (dir_offset >= segments.last_offset())
        return false;
    segments.step_to_entry(std::uint32_t(dir_offset));
    if (segments.segment_start() > stream_.data_size() || segments.current_key() >= row_count())
        return false;
    stream_.set_position(segments.segment_start());
    row_ = segments.current_key();
    positioned_ = true;
    value_read_ = false;
    first_value = values_->current_key();
    return true;
}

std::uint32_t srv_field_val_file_base::no_value(std::uint32_t value) const
{
    return values_ ? std::max(value, values_->last_key()) : value;
}

} // namespace VortData
