#pragma once

#include "data/query/field_value_codec.h"
#include "data/query/srv_field_val_file_base.h"

#include <cstdint>
#include <utility>

namespace VortData {

// Reads a column whose rows each store their own value. D is srv_fld_data_file_gen::data_file
// or srv_ifld_data_file_gen::data_file (the latter adds locate_value). Starts unpositioned.
// Positioning failures are false results; decoding failures throw (see field_value_codec) and
// leave the cursor meaningless until the next seek. Copies share views and caches.
// Moves are lazy: values of variable size that a move passes over are skipped only when a
// value is read, so a column whose values are not read costs no decoding however far it moves.
// A move past more values than the data has bytes left fails at once; other damage in the
// values passed over surfaces when a value is read.
template <class T, class D>
class srv_field_separate_val_file : public srv_field_val_file_base
{
    using codec = field_value_codec<T>;

public:
    srv_field_separate_val_file(const D& file, std::uint32_t cache_size) : srv_field_val_file_base(file, cache_size) {}

    bool seek(std::uint32_t row)
    {
        if (positioned_ && row >= row_ && (row - row_ < 2 || stream_.segments().in_current_entry(row)))
            return advance(row - row_);
        std::uint32_t first = 0;
        positioned_ = false;
        behind_ = 0;
        if (!locate_row(row, first))
            return false;
        row_ = first;
        positioned_ = true;
        value_read_ = false;
        return advance(row - first);
    }

    bool advance(std::uint32_t n)
    {
        if (n == 0)
            return true;
        if (!positioned_)
            return false;
        std::uint64_t target = row_;
        std::uint32_t skips = n;
        if (value_read_) {
            ++target;
            --skips;
            value_read_ = false;
        }
        target += skips;
        positioned_ = false;
        if (target >= row_count())
            return false;
        row_ = std::uint32_t(target);
        skip_values(skips);
        positioned_ = true;
        return true;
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
    std::uint32_t run_length() const { return 1; }

    // Indexed fields: stands on the first row of the segment whose first value is the
    // greatest not above `value` and returns that first value; a value not below the
    // sentinel when there is none.
    std::uint32_t locate_value(std::uint32_t value)
    {
        std::uint32_t first = 0;
        behind_ = 0;
        return locate_value_entry(value, first) ? first : no_value(value);
    }

private:
    void read_value()
    {
        if (!value_read_) {
            if (behind_ != 0) {
                const std::uint32_t count = behind_;
                behind_ = 0;
                for (std::uint32_t i = 0; i < count; ++i)
                    codec::skip(stream_);
            }
            codec::decode(stream_, row_, value_);
            value_read_ = true;
        }
    }

    void skip_values(std::uint32_t count)
    {
        if (codec::by_row)
            return;
        if (codec::fixed_size != 0) {
            const std::uint64_t bytes = std::uint64_t(count) * codec::fixed_size;
            if (bytes > stream_.remaining())
                throw_read_beyond_end();
            stream_.skip(std::uint32_t(bytes));
            return;
        }
        // Every value takes at least one byte: more values than bytes left cannot be skipped.
        if (std::uint64_t(behind_) + count > stream_.remaining())
            throw_read_beyond_end();
        behind_ += count;
    }

    typename codec::storage value_{};
    std::uint32_t behind_ = 0;   // values between the stream's position and the current row's
};

} // namespace VortData
