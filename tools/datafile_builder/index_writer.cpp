#include "tools/datafile_builder/index_writer.h"

#include <limits>
#include <stdexcept>

namespace datafile_builder {

directory index_blocks::to_directory() const
{
    directory dir;
    dir.add("data", data).add("xdir", xdir);
    return dir;
}

index_blocks write_index(const index_spec& spec)
{
    index_blocks out;
    const std::uint32_t per_segment = spec.groups_per_segment ? spec.groups_per_segment : 1;
    for (std::size_t i = 0; i < spec.groups.size(); ++i) {
        const index_group& group = spec.groups[i];
        if (i > 0 && group.first <= spec.groups[i - 1].first)
            throw std::invalid_argument("index keys must ascend");
        if (i % per_segment == 0) {
            append(out.xdir, u32le(group.first));
            append(out.xdir, u32le(std::uint32_t(out.data.size())));
        }
        bytes values;
        for (std::uint32_t value : group.second)
            append(values, prefix_uint(value));
        append(out.data, prefix_uint(group.first));
        append(out.data, prefix_uint(std::uint32_t(values.size())));
        append(out.data, values);
    }
    std::uint32_t sentinel = 0;
    if (spec.sentinel_key) {
        sentinel = *spec.sentinel_key;
    } else if (!spec.groups.empty()) {
        if (spec.groups.back().first == std::numeric_limits<std::uint32_t>::max())
            throw std::invalid_argument("no room for the index sentinel");
        sentinel = spec.groups.back().first + 1;
    }
    append(out.xdir, u32le(sentinel));
    append(out.xdir, u32le(std::uint32_t(out.data.size())));
    return out;
}

} // namespace datafile_builder
