#pragma once

#include "data/query/srv_field_grouped_val_file.h"
#include "data/query/srv_field_separate_val_file.h"
#include "data/query/srv_fld_data_file_gen.h"
#include "data/columns/field_block.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace VortData {

// How a column stores its rows: each row its own value, or runs of equal values.
enum class column_storage { separate, grouped };

// The reader class of a column declaration.
template <class T, column_storage S, class G>
using column_reader_type = typename std::conditional<S == column_storage::separate,
                                                     srv_field_separate_val_file<T, typename G::data_file>,
                                                     srv_field_grouped_val_file<T, typename G::data_file>>::type;

// The one reader of a table column that every table query uses: the column's value type T,
// its storage S, its read cache and its opener G (srv_fld_data_file_gen or
// srv_ifld_data_file_gen) are its declaration; the value of a row the column lacks (absent
// column, row 0, a row past the end) is the declaration's `fallback`. The reader is created on
// the first read and kept. Not owning the opener, which belongs to the table and must outlive
// the reader. One thread at a time; decoding errors of the column pass through.
//
// Text columns (T = const wchar_t* or const char*) answer the text through text(); the
// pointer stays valid until the next read.
template <class T, column_storage S, std::uint32_t CacheSize, class G = srv_fld_data_file_gen>
class column_reader
{
public:
    using reader_type = column_reader_type<T, S, G>;
    using value_type = typename std::decay<decltype(std::declval<reader_type&>().value())>::type;
    static constexpr std::uint32_t cache_size = CacheSize;

    explicit column_reader(const G* opener, value_type fallback = value_type()) : opener_(opener), fallback_(fallback) {}
    column_reader(const std::unique_ptr<G>& opener, value_type fallback = value_type())
        : column_reader(opener.get(), fallback)
    {
    }
    column_reader(const G& opener, value_type fallback = value_type()) : column_reader(&opener, fallback) {}

    bool available() const { return opener_ != nullptr; }

    // Stands on `row`; false when the column is absent or the row cannot be reached.
    bool seek(std::uint32_t row)
    {
        reader_type* reader = get();
        return reader != nullptr && reader->seek(row);
    }

    // The value of `row`, or the fallback.
    value_type at(std::uint32_t row) { return seek(row) ? reader_->value() : fallback_; }

    // The text of `row` as a string; empty when at() gives null.
    template <class U = T, class C = typename std::remove_const<typename std::remove_pointer<U>::type>::type>
    std::basic_string<C> text(std::uint32_t row)
    {
        const value_type value = at(row);
        return value != nullptr ? std::basic_string<C>(value) : std::basic_string<C>();
    }

    // The reader itself (created on first use); null without the column.
    reader_type* get()
    {
        if (opener_ == nullptr)
            return nullptr;
        if (!reader_)
            reader_.emplace(opener_->get_data_file(), CacheSize);
        return &*reader_;
    }

    // The row count of the column; 0 without it.
    std::uint32_t row_count()
    {
        reader_type* reader = get();
        return reader != nullptr ? reader->row_count() : 0;
    }

private:
    const G* opener_;
    value_type fallback_;
    std::optional<reader_type> reader_;
};

// `text`, or "" for null: for readers and scans that give null for a row without text.
inline const wchar_t* non_null_text(const wchar_t* text)
{
    return text != nullptr ? text : L"";
}

// One value read through a temporary reader: for table-level lookups that keep no query.
template <class T, column_storage S, std::uint32_t CacheSize, class G>
typename column_reader<T, S, CacheSize, G>::value_type read_column_value(
    const G* opener, std::uint32_t row, typename column_reader<T, S, CacheSize, G>::value_type fallback)
{
    static_assert(!std::is_pointer<T>::value, "a text would not outlive its temporary reader");
    column_reader<T, S, CacheSize, G> reader(opener, fallback);
    return reader.at(row);
}

} // namespace VortData
