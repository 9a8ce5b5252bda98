#pragma once

#include "tools/datafile_builder/datafile_builder.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <utility>
#include <vector>

// Index blocks of a city data file: "xdir" (first key and data offset of each segment, then a
// sentinel) over "data" (per key: the key, the byte length of its values, the values).
namespace datafile_builder {

using index_group = std::pair<std::uint32_t, std::vector<std::uint32_t>>;

struct index_spec
{
    std::vector<index_group> groups;     // ascending keys
    std::uint32_t groups_per_segment = 2;
    boost::optional<std::uint32_t> sentinel_key; // default: greatest key + 1
};

// The sub-blocks of one index block, open to damage before they are assembled.
struct index_blocks
{
    bytes xdir, data;
    directory to_directory() const;
};

// Throws std::invalid_argument when keys do not ascend or the greatest key leaves no room for
// the default sentinel.
index_blocks write_index(const index_spec& spec);

} // namespace datafile_builder
