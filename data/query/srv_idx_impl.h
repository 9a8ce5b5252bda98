#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/database.h"
#include "data/container/table_base.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VortData {

class named_block_list;

// The base of every index class: the opener of one index block ("xdir" and "data"). Read-only
// after construction and shared by all threads; each lookup_all or count builds its own cursor.
// Construction throws std::runtime_error "unavailable part requested: " + the missing sub-block
// or tstd::umsgexception "invalid directory size"; look-ups throw the errors of
// qit_index_lookup on corrupt data.
class srv_idx_impl : public table_base
{
public:
    explicit srv_idx_impl(const named_block_list& index_block);
    srv_idx_impl(const byte_view& xdir, const byte_view& data);

    // All values stored for `key` in stored order; null when the key is absent.
    std::unique_ptr<std::vector<unsigned int>> lookup_all(std::uint32_t key) const;
    // The number of values stored for `key`; 0 when it is absent.
    unsigned int count(std::uint32_t key) const;

    const srv_idx_data_file_gen& data_file() const { return data_file_; }

protected:
    // True when every table T is present in the database's directory by its block name and its
    // own prerequisites (where it declares a check) hold; checked in the order given.
    template <class... Tables>
    static bool tables_present(const database& db)
    {
        return (db.has_table<Tables>() && ...);
    }

private:
    srv_idx_data_file_gen data_file_;
};

} // namespace VortData
