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

// The metarubrics (block "metarub", objects "inf:metarub"): named groups of organizations with
// an optional text tag and advertisement distance limit. Read-only after construction and
// shared by all threads; queries belong to one thread each and must not outlive the table.
// Construction throws std::runtime_error "unavailable part requested: name" without names.
class tbl_metarub : public srv_dictionary_impl, public table_with_uid
{
public:
    // Per-row reads; a row the table lacks (or an absent column) gives "" or 0.
    class i_query_metarub
    {
    public:
        virtual ~i_query_metarub() = default;
        virtual std::wstring get_name(std::uint32_t row) = 0;
        virtual std::wstring get_tag(std::uint32_t row) = 0;
        virtual std::uint32_t get_ads_distance_limit(std::uint32_t row) = 0;
    };
    class query_metarub;

    static const std::string name_;
    static std::string table_name();

    tbl_metarub(const named_block_list& blocks, database& db);
    ~tbl_metarub() override;

    std::unique_ptr<i_query_metarub> get_metarub_query() const;

private:
    std::unique_ptr<srv_fld_data_file_gen> tag_;
    std::unique_ptr<srv_fld_data_file_gen> ads_distance_limit_;
};

} // namespace VortData
