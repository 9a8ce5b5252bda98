#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Cartography {

// A selected map object: (layer id, map object id); the object id keys the forwarding table.
using SelectionRef = std::pair<std::uint32_t, std::uint32_t>;

// The objects to show selected in place of `list`, through the open city's selection forwarding
// table ("map_sel_forw"): sorted by object id, then layer, each replaced by all its destinations
// in row order or kept when no row of its object id names its layer. Without an open city or
// the table, a copy of `list` as given. Any thread (the calling thread's query cache).
std::vector<SelectionRef> ForwardSelection(const std::vector<SelectionRef>& list);

} // namespace Cartography
