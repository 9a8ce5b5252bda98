#pragma once

#include "tests/data/container/DataFileBytes.h"

#include "data/container/named_block_list.h"
#include "tools/datafile_builder/column_writer.h"

#include <exception>
#include <string>
#include <vector>

// Runs `action`; a std::exception counts as the reader's refusal of damaged data.
template <class Action>
inline void tolerate_errors(Action action)
{
    try {
        action();
    } catch (const std::exception&) {
    }
}

// Calls `walk` with the block directory of `source` for every damaged byte of every column's
// "dir" and "data" (set to 0x00, 0x7F, 0xFF); exceptions count as refusals.
template <class Walk>
inline void for_each_damage(const datafile_builder::table& source, const std::vector<std::string>& names, Walk walk)
{
    for (std::size_t column = 0; column < names.size(); ++column) {
        namespace db = datafile_builder;
        const db::column_blocks intact = source.column_blocks_of(column);
        for (db::bytes db::column_blocks::*part : {&db::column_blocks::dir, &db::column_blocks::data}) {
            for (std::size_t at = 0; at < (intact.*part).size(); ++at) {
                for (const unsigned char value : {0x00, 0x7F, 0xFF}) {
                    db::column_blocks damaged = intact;
                    (damaged.*part)[at] = value;
                    db::directory dir;
                    for (std::size_t other = 0; other < names.size(); ++other)
                        dir.add(names[other], other == column ? damaged.to_directory()
                                                              : source.column_blocks_of(other).to_directory());
                    tolerate_errors([&] {
                        const VortData::named_block_list blocks(view_of(dir.build()));
                        walk(static_cast<const VortData::named_block_list&>(blocks));
                    });
                }
            }
        }
    }
}

