#pragma once

#include "data/query/field_value_codec.h"
#include "data/query/srv_field_val_file_base.h"

#include <cstdint>
#include <utility>

namespace VortData {

// Reads a column stored as runs (a run length, then the value shared by that many rows).
// D is srv_fld_data_file_gen::data_file or srv_ifld_data_file_gen::data_file (the latter adds
// locate_value and, for unsigned values, seek_value). Same failure rules as the separate reader.
template <class T, class D>
class srv_field_grouped_val_file : public srv_field_val_file_base
{
    using codec = field_value_codec<T>;

public:
    srv_field_grouped_val_file(const D& file, std::uint32_t cache_size) : srv_field_val_file_base(file, cache_size) {}

    bool seek(std::uint32_t row)
    {
        if (positioned_ && run_start_ <= row &&
            (std::uint64_t(row) <= std::uint64_t(row_) + rows_left_ || stream_.segments().in_current_entry(row))) {
            if (row >= row_)
                return advance(row - row_);
            rows_left_ += row_ - row;
            row_ = row;
            return true;
        }
        std::uint32_t first = 0;
        positioned_ = false;
        if (!locate_row(row, first))
            return false;
        start_run_at(first);
        return advance(row - first);
    }

    bool advance(std::uint32_t n)
    {
        if (n == 0)
            return true;
        if (!positioned_)
            return false;
        if (n < rows_left_) {
            rows_left_ -= n;
            row_ += n;
            return true;
        }
        if (std::uint64_t(row_) + n >= row_count())
            return false;
        positioned_ = false;
        if (value_read_)
            value_read_ = false;
        else
            codec::skip(stream_);
        for (;;) {
            run_start_ = row_ + rows_left_;
            n -= rows_left_;
            row_ = run_start_;
            rows_left_ = stream_.read_uint();
            if (n < rows_left_) {
                rows_left_ -= n;
                row_ += n;
                positioned_ = true;
                return true;
            }
            codec::skip(stream_);
        }
    }

    decltype(codec::get(std::declval<const typename codec::storage&>())) value()
    {
        read_value();
        return codec::get(value_);
    }
    auto value_ptr()
    {
        read_value();
        return codec::ptr(value_);
    }
    std::uint32_t run_length() const { return rows_left_; }

    // Indexed fields: as the separate reader's, standing on the first run of the segment.
    std::uint32_t locate_value(std::uint32_t value)
    {
        std::uint32_t first = 0;
        return locate_value_run(value, first) ? first : no_value(value);
    }

    // Indexed unsigned fields: stands on the first row whose value is at least `value`;
    // false when there is none.
    bool seek_value(std::uint32_t value)
    {
        if (positioned_) {
            const std::uint32_t current = this->value();
            if (current <= value && std::uint64_t(value) <= std::uint64_t(current) + 2) {
                rows_left_ += row_ - run_start_;
                row_ = run_start_;
                if (current >= value)
                    return true;
                return seek_forward(value);
            }
        }
        std::uint32_t first = 0;
        if (!locate_value_run(value, first))
            return false;
        return first >= value || seek_forward(value);
    }

    std::uint32_t run_start() const { return run_start_; }

private:
    void start_run_at(std::uint32_t first)
    {
        row_ = run_start_ = first;
        value_read_ = false;
        rows_left_ = stream_.read_uint();
        positioned_ = true;
    }

    bool locate_value_run(std::uint32_t value, std::uint32_t& first)
    {
        if (!locate_value_entry(value, first))
            return false;
        positioned_ = false;
        start_run_at(row_);
        return true;
    }

    bool seek_forward(std::uint32_t value)
    {
        for (;;) {
            if (this->value() >= value)
                return true;
            if (!advance(rows_left_ == 0 ? 1 : rows_left_))
                return false;
        }
    }

    void read_value()
    {
        if (!value_read_) {
            codec::decode(stream_, row_, value_);
            value_read_ = true;
        }
    }

    typename codec::storage value_{};
    std::uint32_t run_start_ = 0;
    std::uint32_t rows_left_ = 0;
};

} // namespace VortData
