#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "tools/datafile_builder/column_writer.h"

#include <atomic>
#include <cstring>
#include <memory>

namespace column_fixture {

namespace db = datafile_builder;

// A byte view over `bytes` that counts how many reads reach its source.
inline VortData::byte_view counted_view(const db::bytes& bytes, std::shared_ptr<int> reads = nullptr)
{
    auto held = std::make_shared<const db::bytes>(bytes);
    if (!reads)
        return VortData::byte_view::of_bytes(held);
    return VortData::byte_view(
        [held, reads](std::uint32_t offset, void* out, std::uint32_t count) -> std::uint32_t {
            ++*reads;
            std::memcpy(out, held->data() + offset, count);
            return count;
        },
        std::uint32_t(held->size()));
}

// The reader-side views of a written column; `reads` counts reads of "data".
struct column
{
    db::column_blocks blocks;
    std::shared_ptr<int> reads = std::make_shared<int>(0);

    VortData::srv_fld_data_file_gen::data_file fld() const
    {
        return {VortData::keyed_entry_table(counted_view(blocks.dir), 8), counted_view(blocks.data, reads)};
    }
    VortData::srv_ifld_data_file_gen::data_file ifld() const
    {
        return {VortData::keyed_entry_table(counted_view(blocks.dir), 8), counted_view(blocks.data, reads),
                VortData::keyed_entry_table(counted_view(blocks.idir), 4)};
    }
};

inline column make_column(const db::column_spec& spec, const std::vector<db::cell>& values)
{
    return column{db::write_column(spec, values)};
}

} // namespace column_fixture
