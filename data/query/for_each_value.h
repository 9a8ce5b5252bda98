#pragma once

#include <boost/function.hpp>

#include <cstdint>

namespace VortData {

class qit_index_lookup;

// Positions `lookup` on `key` and calls `function` with each of the key's values in stored
// order until a call returns false or the values end. Returns the number of calls, the
// stopping one included; 0 when the key has no values. An empty function throws
// boost::bad_function_call before the lookup moves. Corrupt index data throws the errors of
// qit_index_lookup.
unsigned int for_each_value(qit_index_lookup& lookup, std::uint32_t key,
                            const boost::function<bool(unsigned int)>& function);

} // namespace VortData
