#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"

#include <cstdint>
#include <memory>

namespace VortData {

class named_block_list;

// The base of the tables of alternative names: an indexed key column (the owner row of each
// alias, stored in ascending order) and the text column "alias". Read-only after construction
// and shared by all threads; queries belong to one thread each and must not outlive the table.
// Construction throws std::runtime_error "unavailable part requested: " + the missing column;
// queries pass column read errors through. Unreachable rows give false, 0 or null.
class srv_alias_table_impl : public table_base
{
public:
    // The aliases of one owner row, in stored order. next, row and alias only after first
    // returned true.
    class i_query
    {
    public:
        virtual ~i_query() = default;
        virtual bool first(std::uint32_t owner_row) = 0;
        virtual bool next() = 0;
        virtual std::uint32_t row() = 0;
        virtual const wchar_t* alias() = 0;
    };
    // Every alias row in order.
    class i_query_scan
    {
    public:
        virtual ~i_query_scan() = default;
        virtual bool first() = 0;
        virtual bool next() = 0;
        virtual std::uint32_t row() = 0;
        virtual std::uint32_t key() = 0;
        virtual const wchar_t* alias() = 0;
    };
    // Point look-ups: the first alias row of an owner row (0: none), the text of an alias row.
    class i_query_alias
    {
    public:
        virtual ~i_query_alias() = default;
        virtual std::uint32_t first_alias_row(std::uint32_t owner_row) = 0;
        virtual const wchar_t* alias_text(std::uint32_t alias_row) = 0;
    };
    // The owner row of an alias row; 0 when the row cannot be reached.
    class i_query_orig
    {
    public:
        virtual ~i_query_orig() = default;
        virtual std::uint32_t key(std::uint32_t alias_row) = 0;
    };
    class query;
    class query_scan;
    class query_alias;
    class query_orig;

    static constexpr std::uint32_t key_cache_size = 16384;
    static constexpr std::uint32_t alias_cache_size = 32768;

    srv_alias_table_impl(const named_block_list& blocks, const char* key_column);
    ~srv_alias_table_impl() override;

    std::unique_ptr<i_query> get_query() const;
    std::unique_ptr<i_query_alias> get_alias_query() const;
    std::unique_ptr<i_query_scan> get_scan_query() const;
    std::unique_ptr<i_query_orig> get_orig_query() const;

    const srv_ifld_data_file_gen& key_field() const { return key_; }
    const srv_fld_data_file_gen& alias_field() const { return alias_; }

private:
    srv_ifld_data_file_gen key_;
    srv_fld_data_file_gen alias_;
};

} // namespace VortData
