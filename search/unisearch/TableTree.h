#pragma once

#include "search/unisearch/Structural.h"

namespace UniSearch { namespace Structural { namespace Impl {

// The table forest of a phrase searcher: its root table (none when no table has the root
// flag), its own table set, and the nodes in depth-first pre-order.
struct TableTree
{
    const Dictionary::Table* root = nullptr;
    Dictionary::TableSet tables;
    std::vector<TableNode> nodes;
};

// A master chain that runs into itself ends at the table where it would repeat: that table
// becomes top-level.
TableTree BuildTableTree(const Dictionary::TableSet& tables, const TableOptionMap& options);

}}} // namespace UniSearch::Structural::Impl
