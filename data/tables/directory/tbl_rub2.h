#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/tables/base/srv_dictionary_impl.h"
#include "data/tables/base/table_with_uid.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// The second-level rubrics (block "rub2"): names, uids and the required parent link "rub1",
// rows stored in parent order. Opens only with "rub1" present (check_version). Read-only after
// construction and shared by all threads; queries belong to one thread each and must not
// outlive the table. Construction throws std::runtime_error "unavailable part requested: " +
// the missing column ("name", "rub1").
class tbl_rub2 : public srv_dictionary_impl, public table_with_uid
{
public:
    // The parent link: rub1_of a row (0: none); find_rub1 gives the first second-level row
    // under a first-level row (0: none) and found_count the rows of that run.
    class i_query_rub1
    {
    public:
        virtual ~i_query_rub1() = default;
        virtual std::uint32_t rub1_of(std::uint32_t row) = 0;
        virtual std::uint32_t find_rub1(std::uint32_t rub1) = 0;
        virtual std::uint32_t found_count() = 0;
    };
    class query_rub1;

    static const std::string name_;
    static std::string table_name();
    // The directory holds "rub1". Reads only the directory.
    static bool check_version(const database& db);
    static bool check_prerequisites(const database& db) { return check_version(db); }

    tbl_rub2(const named_block_list& blocks, database& db);
    ~tbl_rub2() override;

    std::unique_ptr<i_query_rub1> get_rub1_query() const;
    const srv_ifld_data_file_gen& rub1_field() const { return rub1_; }
    using srv_dictionary_impl::name_field;

private:
    srv_ifld_data_file_gen rub1_;
};

} // namespace VortData
