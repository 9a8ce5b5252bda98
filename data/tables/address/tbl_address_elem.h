#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/columns/column_reader.h"
#include "data/container/table_base.h"
#include "data/tables/base/table_with_uid.h"
#include "data/tables/address/tbl_street.h"

#include <boost/function.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VortData {

class database;
class named_block_list;

// The address elements of a data file (block "address_elem"): a house number on a street,
// optionally tied to a map object and map coordinates. Row numbers are the address element
// ids; 0 is none. Opens only when the blocks "street" and "city" exist as well. Construction
// throws "unavailable part requested: " + the missing mandatory column ("street", "building",
// "map_oid", "is_map", "is_dir"); "map_x" and "map_y" are opened only together. Read-only after
// construction and shared by all threads; every query belongs to one thread at a time, must
// not outlive the table, reports unreachable rows as null, 0 or false and passes column and
// index read errors through.
class tbl_address_elem : public table_base, public table_with_uid
{
public:
    // Column declarations: value type, storage, read cache and the value of a row the column
    // lacks.
    using street_column = column_reader<unsigned int, column_storage::grouped, 0x4000, srv_ifld_data_file_gen>;
    using building_column = column_reader<const wchar_t*, column_storage::separate, 0x10000>;
    using priority_column = column_reader<unsigned int, column_storage::separate, 0x4000>;
    using map_oid_column = column_reader<unsigned int, column_storage::separate, 0x2000>;
    using flag_column = column_reader<bool, column_storage::grouped, 0x2000>;   // "is_map", "is_dir", "n_street_list"
    using coord_column = column_reader<int, column_storage::separate, 0x2000>;  // "map_x", "map_y", "map_z"
    using importance_column = column_reader<unsigned int, column_storage::grouped, 0x4000>;

    // One address as people read it: the street's names, the house number, the priority (0
    // without the column) and the address element id. Entries order by priority.
    struct address_entry : tbl_street::street_full_name
    {
        address_entry() = default;
        address_entry(const tbl_street::street_full_name& street, std::wstring building, unsigned int priority,
                      unsigned int id)
            : tbl_street::street_full_name(street), building(std::move(building)), priority(priority), id(id)
        {
        }
        bool operator<(const address_entry& other) const { return priority < other.priority; }

        std::wstring building;
        unsigned int priority = 0;
        unsigned int id = 0;
    };

    // One address element and its per-row attributes.
    class i_query_address
    {
    public:
        virtual ~i_query_address() = default;
        // Null when the row cannot be reached.
        virtual std::unique_ptr<address_entry> address(std::uint32_t id) = 0;
        virtual bool is_map(std::uint32_t id) = 0;
        virtual bool is_dir(std::uint32_t id) = 0;
        virtual unsigned int map_oid(std::uint32_t id) = 0;
        // Null without the column or the row; valid until the next call.
        virtual const unsigned int* importance(std::uint32_t id) = 0;
        // True without "n_street_list"; false for an unreachable row of a present column.
        virtual bool in_street_list(std::uint32_t id) = 0;
    };

    // The street id of an address element; 0 when the row cannot be reached.
    class i_query_street
    {
    public:
        virtual ~i_query_street() = default;
        virtual unsigned int street(std::uint32_t id) = 0;
    };

    // The address elements of one filial or map object. address_elem only after a find that
    // returned true and while the last next returned true.
    class i_query_obj2addr
    {
    public:
        virtual ~i_query_obj2addr() = default;
        virtual bool find(std::uint32_t key) = 0;
        virtual unsigned int count() = 0;
        virtual unsigned int address_elem() = 0;
        virtual bool next() = 0;
    };

    // The address entries of one filial or map object; the vector stays valid until the next
    // call. Address elements that cannot be read are left out.
    class i_query_addresses
    {
    public:
        virtual ~i_query_addresses() = default;
        virtual const std::vector<address_entry>& addresses(std::uint32_t key) = 0;
    };

    // The first address element of a map object; 0 for none.
    class i_query_map2addr
    {
    public:
        virtual ~i_query_map2addr() = default;
        virtual unsigned int address_elem(std::uint32_t map_oid) = 0;
    };

    // The map object of an address element; 0 when the row cannot be reached.
    class i_query_mapoid_only
    {
    public:
        virtual ~i_query_mapoid_only() = default;
        virtual unsigned int map_oid(std::uint32_t id) = 0;
    };

    // The map object and coordinates of an address element. has_coords: the last lookup found a
    // map object and the table has coordinates; the coordinates read 0 otherwise.
    class i_query_mapoid
    {
    public:
        virtual ~i_query_mapoid() = default;
        virtual unsigned int lookup(std::uint32_t id) = 0;
        virtual bool has_coords() = 0;
        virtual int map_x() = 0;
        virtual int map_y() = 0;
        virtual int map_z() = 0;
    };

    // i_query_mapoid remembering every address element it looked up, also through a filial's
    // first address. Without a current entry the coordinates read 0.
    class i_query_mapcoord_cached : public i_query_mapoid
    {
    public:
        virtual bool has_coords_fil(std::uint32_t filial) = 0;
        // The map object of the filial's first address element; 0 when it has none.
        virtual unsigned int lookup_fil(std::uint32_t filial) = 0;
    };

    // Every address element with a map object (and, when asked, used by the directory).
    class i_query_mapcoord_scan
    {
    public:
        virtual ~i_query_mapcoord_scan() = default;
        virtual bool first() = 0;
        virtual bool next() = 0;
        virtual unsigned int address_elem() = 0;
        virtual unsigned int map_oid() = 0;
        virtual int map_x() = 0;
        virtual int map_y() = 0;
        virtual int map_z() = 0;
    };

    // Every address element in row order with its street and house number (valid until the
    // scan moves).
    class i_query_unisearch_fill
    {
    public:
        virtual ~i_query_unisearch_fill() = default;
        virtual bool first() = 0;
        virtual bool next() = 0;
        virtual unsigned int address_elem() = 0;
        virtual unsigned int street() = 0;
        virtual const wchar_t* building() = 0;
    };

    // An address element id and its house number; false stops the walk.
    using address_callback = boost::function<bool(unsigned int id, const wchar_t* building)>;
    using id_callback = boost::function<bool(unsigned int id)>;

    class query_address;
    class query_street;
    class query_obj2addr_ix;
    template <class Q>
    class query_obj2addr_tbl;
    class query_addresses;
    class query_map2addr;
    class query_mapoid_only;
    class query_mapoid;
    class query_mapcoord_cached;
    class query_mapcoord_scan;
    class query_unisearch_fill;

    static const std::string name_;
    static const std::string& table_name();
    // The blocks "street" and "city" exist.
    static bool check_prerequisites(const database& db);
    // ", ": put between the street text and the house number.
    static const std::wstring& address_separator();

    tbl_address_elem(const named_block_list& blocks, database& db);
    ~tbl_address_elem() override;

    // The values of "building".
    std::uint32_t row_count() const;
    bool is_dir(std::uint32_t id) const;
    bool is_map(std::uint32_t id) const;

    std::unique_ptr<i_query_address> get_address_query() const;
    std::unique_ptr<i_query_street> get_street_query() const;
    // Over the filial address table, else the index "fil_to_addrelem", else null.
    std::unique_ptr<i_query_obj2addr> get_obj2addr_fil_query() const;
    // Over the building address table, else the index "map_to_addrelem", else null.
    std::unique_ptr<i_query_obj2addr> get_obj2addr_map_query() const;
    std::unique_ptr<i_query_addresses> get_addresses_fil_query() const;
    std::unique_ptr<i_query_addresses> get_addresses_map_query() const;
    std::unique_ptr<i_query_map2addr> get_map2addr_query() const;
    std::unique_ptr<i_query_mapoid_only> get_mapoid_only_query() const;
    // Throws std::runtime_error with an empty message when `table` is null.
    static std::unique_ptr<i_query_mapoid> get_mapoid_query(const tbl_address_elem* table);
    std::unique_ptr<i_query_mapoid> get_mapoid_query() const { return get_mapoid_query(this); }
    // Null without coordinates or without a filial-to-address query.
    std::unique_ptr<i_query_mapcoord_cached> get_mapcoord_cached_query() const;
    // Null without coordinates.
    std::unique_ptr<i_query_mapcoord_scan> get_mapcoord_scan_query(bool directory_only) const;
    std::unique_ptr<i_query_unisearch_fill> get_unisearch_fill_query() const;

    unsigned int map_oid_of(std::uint32_t id) const;
    // Empty when there is no building address query.
    std::vector<address_entry> addresses_of_map_object(std::uint32_t map_oid) const;

    // The street text, ", " and the house number; either part alone when the other is empty.
    static std::wstring address_text(const address_entry& entry);

    // Calls `callback` for each address element of the street, in row order, whose house
    // number holds `house` (every one for a null or empty text) and whose `flag` column (none
    // when null) is true, until it returns false; gives the number of calls. An empty callback
    // throws boost::bad_function_call at the first match.
    int scan_street_addresses(const address_callback& callback, std::uint32_t street, const wchar_t* house,
                              const srv_fld_data_file_gen* flag) const;
    int enum_street_addresses(address_callback callback, std::uint32_t street, const wchar_t* house) const;
    int enum_street_dir_addresses(address_callback callback, std::uint32_t street, const wchar_t* house) const;
    int enum_street_map_addresses(address_callback callback, std::uint32_t street, const wchar_t* house) const;
    int enum_street_dir_ids(const id_callback& callback, std::uint32_t street) const;

    database& owner() const { return *database_; }
    const srv_ifld_data_file_gen& street_field() const { return street_; }
    const srv_fld_data_file_gen& building_field() const { return building_; }
    const srv_fld_data_file_gen* priority_field() const { return priority_.get(); }
    const srv_fld_data_file_gen& map_oid_field() const { return map_oid_; }
    const srv_fld_data_file_gen& is_map_field() const { return is_map_; }
    const srv_fld_data_file_gen& is_dir_field() const { return is_dir_; }
    const srv_fld_data_file_gen* map_x_field() const { return map_x_.get(); }
    const srv_fld_data_file_gen* map_y_field() const { return map_y_.get(); }
    const srv_fld_data_file_gen* map_z_field() const { return map_z_.get(); }
    const srv_fld_data_file_gen* importance_field() const { return importance_.get(); }
    const srv_fld_data_file_gen* n_street_list_field() const { return n_street_list_.get(); }
    bool has_coords() const { return map_x_ != nullptr; }

private:
    database* database_;
    srv_ifld_data_file_gen street_;
    srv_fld_data_file_gen building_;
    std::unique_ptr<srv_fld_data_file_gen> priority_;
    srv_fld_data_file_gen map_oid_;
    srv_fld_data_file_gen is_map_;
    srv_fld_data_file_gen is_dir_;
    std::unique_ptr<srv_fld_data_file_gen> map_x_;
    std::unique_ptr<srv_fld_data_file_gen> map_y_;
    std::unique_ptr<srv_fld_data_file_gen> map_z_;
    std::unique_ptr<srv_fld_data_file_gen> importance_;
    std::unique_ptr<srv_fld_data_file_gen> n_street_list_;
};

} // namespace VortData
