#pragma once

#include "data/container/named_block_list.h"

#include <memory>
#include <string>

namespace VortData {

// Opens the column `name` of a table block as field opener G (srv_fld_data_file_gen or
// srv_ifld_data_file_gen). A missing column throws std::runtime_error
// "unavailable part requested: " + name; a malformed one throws the opener's errors.
template <class G>
G open_field(const named_block_list& table, const std::string& name)
{
    const named_block_list field(table.get(name).view);
    return G(field);
}

// The same for an optional column: null when the table block does not list it.
template <class G>
std::unique_ptr<G> open_optional_field(const named_block_list& table, const std::string& name)
{
    if (table.find(name) == nullptr)
        return nullptr;
    return std::make_unique<G>(open_field<G>(table, name));
}

} // namespace VortData
