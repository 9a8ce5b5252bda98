#pragma once

#include "data/query/srv_field_separate_val_file.h"

#include <cstdint>
#include <map>
#include <string>

namespace VortData {

// A separately stored text column read through a row-to-text map: each row is decoded once
// and kept until the reader is destroyed (the map is never trimmed). Answers only rows from 1
// up to, not including, the column's row count; other rows fail without reading. One thread
// at a time; decoding errors pass through and store nothing.
template <class T, class D>
class qit_field_sepval_cached
{
public:
    qit_field_sepval_cached(const D& file, std::uint32_t cache_size) : reader_(file, cache_size) {}

    bool seek(std::uint32_t row)
    {
        current_ = nullptr;
        if (row == 0 || row >= reader_.row_count())
            return false;
        auto found = texts_.find(row);
        if (found == texts_.end()) {
            if (!reader_.seek(row))
                return false;
            const T text = reader_.value();
            found = texts_.emplace(row, text != nullptr ? text : std::basic_string<text_char>()).first;
        }
        current_ = &found->second;
        return true;
    }

    // The text of the row the last successful seek stood on.
    T value() const { return current_ != nullptr ? current_->c_str() : nullptr; }

private:
    using text_char = typename std::remove_const<typename std::remove_pointer<T>::type>::type;

    srv_field_separate_val_file<T, D> reader_;
    std::map<std::uint32_t, std::basic_string<text_char>> texts_;
    const std::basic_string<text_char>* current_ = nullptr;
};

} // namespace VortData
