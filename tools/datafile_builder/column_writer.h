#pragma once

#include "tools/datafile_builder/datafile_builder.h"

#include <boost/variant.hpp>

#include <cstdint>
#include <string>
#include <vector>

// Columns and tables of a city data file: field blocks with ".meta", "dir", "idir" and "data",
// in separate or grouped (run) storage, with the text scramble of the format.
namespace datafile_builder {

// The byte every stored text and byte-string value is XOR-ed with.
constexpr unsigned char text_scramble_key = 0xA5;

enum class value_type { uint32, int32, boolean, wide_text, narrow_text, byte_string };
enum class storage_kind { separate, grouped };

// One cell; converted to the column's type when written (an int for an unsigned column is fine).
// Text literals become texts, never flags.
struct cell : boost::variant<std::uint32_t, std::int32_t, bool, std::wstring, std::string, bytes>
{
    using base = boost::variant<std::uint32_t, std::int32_t, bool, std::wstring, std::string, bytes>;
    using base::base;
    cell() : base(std::uint32_t(0)) {}
    cell(const char* text) : base(std::string(text)) {}
    cell(const wchar_t* text) : base(std::wstring(text)) {}
    cell(int value) : base(std::int32_t(value)) {}
    cell(unsigned int value) : base(std::uint32_t(value)) {}
    bool operator==(const cell& other) const { return static_cast<const base&>(*this) == static_cast<const base&>(other); }
};

struct column_spec
{
    std::string name;
    value_type type = value_type::uint32;
    storage_kind storage = storage_kind::separate;
    bool indexed = false;              // rows sorted by value; writes "idir"
    cell default_value = std::uint32_t(0);
    std::uint32_t rows_per_segment = 4; // a segment closes at the first run end at or after this
    std::uint32_t first_row = 0;        // the row number of the first value
    std::string meta_text;              // the ".meta" block as it stands; empty: the column's name
};

// The sub-blocks of one field block, open to damage before they are assembled.
struct column_blocks
{
    bytes meta, dir, idir, data;
    bool has_idir = false;
    directory to_directory() const;
};

// Encodes `values` as the column says. Throws std::invalid_argument for an indexed column whose
// values are not sorted unsigned numbers, or whose greatest value leaves no room for the
// sentinel.
column_blocks write_column(const column_spec& spec, const std::vector<cell>& values);

// A table described by its columns; rows give cells in column order, missing trailing cells
// take the column's default.
class table
{
public:
    table& column(const column_spec& spec);
    table& row(const std::vector<cell>& cells);
    // The values of one column, in row order.
    std::vector<cell> values(std::size_t column) const;
    // The declared columns, in order.
    const std::vector<column_spec>& columns() const { return columns_; }
    std::size_t row_count() const { return rows_.size(); }
    column_blocks column_blocks_of(std::size_t column) const;
    // The table block: one field block per column, named by the column.
    directory build() const;

private:
    std::vector<column_spec> columns_;
    std::vector<std::vector<cell>> rows_;
};

// A valid file whose database holds one table, "street": separate numbers ("id"), separate
// wide texts ("name") and an indexed grouped key ("key"), in segments of a few rows. The seed
// of the sweeps and the fuzzing of the column readers.
data_file sample_table_file();

} // namespace datafile_builder
