#pragma once

#include "data/query/byte_view.h"
#include "data/query/keyed_entry_table.h"

#include <string>

namespace VortData {

class named_block_list;

// What an opener finds in a field or index block: a keyed entry table over its key sub-block
// ("dir" or "xdir", entries of 8 bytes) and the value stream "data". Immutable; shared by
// every reader of the column.
class srv_data_file_gen_base
{
public:
    virtual ~srv_data_file_gen_base();

protected:
    // Throws tstd::umsgexception "invalid directory size" for a malformed key table.
    srv_data_file_gen_base(const byte_view& keys, const byte_view& data);
    // Finds the key sub-block `key_block` and "data" in a field or index block's directory;
    // a missing one throws std::runtime_error "unavailable part requested: " + its name.
    srv_data_file_gen_base(const named_block_list& blocks, const std::string& key_block);

    keyed_entry_table keys_;
    byte_view data_;
};

// The opener of a plain field: segment table "dir" and value stream "data".
class srv_fld_data_file_gen : private srv_data_file_gen_base
{
public:
    // The views handed to the column readers.
    struct data_file
    {
        keyed_entry_table dir;
        byte_view data;
    };

    srv_fld_data_file_gen(const byte_view& dir, const byte_view& data);
    // "dir" and "data" of a field block.
    explicit srv_fld_data_file_gen(const named_block_list& field);

    data_file get_data_file() const { return {keys_, data_}; }
    const keyed_entry_table& dir() const { return keys_; }
    const byte_view& data() const { return data_; }
};

// The opener of an indexed field: adds the value index "idir" (entries of 4 bytes).
class srv_ifld_data_file_gen : public srv_fld_data_file_gen
{
public:
    struct data_file
    {
        keyed_entry_table dir;
        byte_view data;
        keyed_entry_table idir;
    };

    srv_ifld_data_file_gen(const byte_view& dir, const byte_view& idir, const byte_view& data);
    // "dir", "data" and "idir" of an indexed field block.
    explicit srv_ifld_data_file_gen(const named_block_list& field);

    data_file get_data_file() const { return {dir(), data(), idir_}; }

private:
    keyed_entry_table idir_;
};

// The opener of an index block: key table "xdir" and "data".
class srv_idx_data_file_gen : private srv_data_file_gen_base
{
public:
    srv_idx_data_file_gen(const byte_view& xdir, const byte_view& data);
    // "xdir" and "data" of an index block.
    explicit srv_idx_data_file_gen(const named_block_list& index);

    const keyed_entry_table& xdir() const { return keys_; }
    const byte_view& data() const { return data_; }
};

} // namespace VortData
