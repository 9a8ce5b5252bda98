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

// The first-level rubrics (block "rub1"): names, uids and the optional "pict" and "priority"
// numbers. Opens whenever its block exists. Read-only after construction and shared by all
// threads; queries belong to one thread each and must not outlive the table. Construction
// throws std::runtime_error "unavailable part requested: name" without names and the column
// openers' errors for a malformed column.
class tbl_rub1 : public srv_dictionary_impl, public table_with_uid
{
public:
    // Per-row reads; a row without a value (or an absent column) gives "" or 0.
    class i_query_rub1
    {
    public:
        virtual ~i_query_rub1() = default;
        virtual std::wstring name(std::uint32_t row) = 0;
        virtual std::uint32_t pict(std::uint32_t row) = 0;
        virtual std::uint32_t priority(std::uint32_t row) = 0;
    };
    class query_rub1;

    static const std::string name_;
    static std::string table_name();

    tbl_rub1(const named_block_list& blocks, database& db);
    ~tbl_rub1() override;

    std::unique_ptr<i_query_rub1> get_rub1_query() const;
    using srv_dictionary_impl::name_field;

private:
    std::unique_ptr<srv_fld_data_file_gen> pict_;
    std::unique_ptr<srv_fld_data_file_gen> priority_;
};

} // namespace VortData
