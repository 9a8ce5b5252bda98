#pragma once

#include <string>

namespace Core {

// Whether the open city data file's table database has a block named `name`. False without a
// data-file component or an open file; a std::exception while looking answers false and is
// logged under "TableExists". Any thread.
bool TableBlockExists(const std::string& name);

// Whether the open city data file holds table T (its block T::name_), as TableBlockExists.
template <class T>
bool TableExists()
{
    return TableBlockExists(T::name_);
}

} // namespace Core
