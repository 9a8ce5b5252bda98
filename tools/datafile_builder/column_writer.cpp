#include "tools/datafile_builder/column_writer.h"

#include <algorithm>
#include <stdexcept>

namespace datafile_builder {

namespace {

struct as_uint : boost::static_visitor<std::uint32_t>
{
    std::uint32_t operator()(std::uint32_t v) const { return v; }
    std::uint32_t operator()(std::int32_t v) const { return std::uint32_t(v); }
    std::uint32_t operator()(bool v) const { return v ? 1 : 0; }
    template <class T>
    std::uint32_t operator()(const T&) const { throw std::invalid_argument("not a number"); }
};

std::uint32_t uint_of(const cell& value)
{
    return boost::apply_visitor(as_uint(), static_cast<const cell::base&>(value));
}

bytes scrambled(bytes data)
{
    for (unsigned char& b : data)
        b ^= text_scramble_key;
    return data;
}

bytes encode(value_type type, const cell& value)
{
    switch (type) {
    case value_type::uint32:
        return prefix_uint(uint_of(value));
    case value_type::int32:
        return u32le(uint_of(value));
    case value_type::boolean:
        return bytes{static_cast<unsigned char>(uint_of(value) != 0)};
    case value_type::wide_text:
        return scrambled(wide_string(boost::get<std::wstring>(static_cast<const cell::base&>(value))));
    case value_type::narrow_text:
        return scrambled(byte_string(boost::get<std::string>(static_cast<const cell::base&>(value))));
    case value_type::byte_string:
        return scrambled(boost::get<bytes>(static_cast<const cell::base&>(value)));
    }
    return bytes();
}

void add_entry(bytes& dir, std::uint32_t row, std::uint32_t offset)
{
    append(dir, u32le(row));
    append(dir, u32le(offset));
}

// Runs of equal values (length 1 each for separate storage).
std::vector<std::pair<std::uint32_t, cell>> runs_of(const column_spec& spec, const std::vector<cell>& values)
{
    std::vector<std::pair<std::uint32_t, cell>> runs;
    for (const cell& v : values) {
        if (spec.storage == storage_kind::grouped && !runs.empty() && runs.back().second == v)
            ++runs.back().first;
        else
            runs.emplace_back(1, v);
    }
    return runs;
}

void check_index(const column_spec& spec, const std::vector<cell>& values)
{
    if (!spec.indexed)
        return;
    if (spec.type != value_type::uint32)
        throw std::invalid_argument("only unsigned columns can be indexed");
    for (std::size_t i = 1; i < values.size(); ++i)
        if (uint_of(values[i - 1]) > uint_of(values[i]))
            throw std::invalid_argument("indexed column not sorted");
    if (!values.empty() && uint_of(values.back()) == 0xFFFFFFFFu)
        throw std::invalid_argument("no room for the index sentinel");
}

} // namespace

directory column_blocks::to_directory() const
{
    directory d;
    d.add(".meta", meta).add("dir", dir).add("data", data);
    if (has_idir)
        d.add("idir", idir);
    return d;
}

column_blocks write_column(const column_spec& spec, const std::vector<cell>& values)
{
    check_index(spec, values);
    column_blocks out;
    out.meta = spec.meta_text.empty() ? byte_string(spec.name) : bytes(spec.meta_text.begin(), spec.meta_text.end());
    out.has_idir = spec.indexed;
    const bool one_per_segment = spec.type == value_type::byte_string;
    const std::uint32_t per_segment = one_per_segment ? 1 : std::max<std::uint32_t>(spec.rows_per_segment, 1);
    std::uint32_t row = spec.first_row, in_segment = per_segment;
    for (const auto& run : runs_of(spec, values)) {
        if (in_segment >= per_segment) {
            add_entry(out.dir, row, std::uint32_t(out.data.size()));
            if (spec.indexed)
                append(out.idir, u32le(uint_of(run.second)));
            in_segment = 0;
        }
        if (spec.storage == storage_kind::grouped)
            append(out.data, prefix_uint(run.first));
        append(out.data, encode(spec.type, run.second));
        row += run.first;
        in_segment += run.first;
    }
    add_entry(out.dir, row, std::uint32_t(out.data.size()));
    if (spec.indexed)
        append(out.idir, u32le(values.empty() ? 1 : uint_of(values.back()) + 1));
    return out;
}

table& table::column(const column_spec& spec)
{
    columns_.push_back(spec);
    return *this;
}

table& table::row(const std::vector<cell>& cells)
{
    if (cells.size() > columns_.size())
        throw std::invalid_argument("more cells than columns");
    rows_.push_back(cells);
    return *this;
}

std::vector<cell> table::values(std::size_t column) const
{
    std::vector<cell> out;
    out.reserve(rows_.size());
    for (const auto& r : rows_)
        out.push_back(column < r.size() ? r[column] : columns_.at(column).default_value);
    return out;
}

column_blocks table::column_blocks_of(std::size_t column) const
{
    return write_column(columns_.at(column), values(column));
}

directory table::build() const
{
    directory d;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        d.add(columns_[i].name, column_blocks_of(i).to_directory());
    return d;
}

data_file sample_table_file()
{
    const auto spec = [](const char* name, value_type type, storage_kind storage, bool indexed) {
        return column_spec{name, type, storage, indexed, 0u, 4u, 1u};
    };
    table street;
    street.column(spec("id", value_type::uint32, storage_kind::separate, false))
        .column(spec("name", value_type::wide_text, storage_kind::separate, false))
        .column(spec("key", value_type::uint32, storage_kind::grouped, true));
    for (std::uint32_t row = 0; row < 24; ++row) {
        const std::wstring name = row % 3 == 0 ? std::wstring(L"\u0423\u043b\u0438\u0446\u0430 ") + wchar_t(0x410 + row) : L"x";
        street.row({row * 1000u + 7u, name, row / 3 * 7u});
    }
    data_file file;
    file.main.add("data", directory().add("street", street.build()));
    return file;
}

} // namespace datafile_builder
