#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// The organizations of each metarubric (block "metarub_org"): rows (metarubric, organization)
// stored in metarubric order. Both columns are looked up without failing; a table lacking
// either gives a query whose select is always false. Read-only after construction and shared
// by all threads; queries belong to one thread each.
class tbl_metarub_org : public table_base
{
public:
    // select(metarub): stands on the metarubric's first row (false when it has none); get_org
    // reads the current row; next moves within the metarubric's rows (false after the last).
    class i_query_metarub_org
    {
    public:
        virtual ~i_query_metarub_org() = default;
        virtual bool select(std::uint32_t metarub) = 0;
        virtual std::uint32_t get_org() = 0;
        virtual bool next() = 0;
    };
    class query_metarub_org;

    static const std::string name_;
    static std::string table_name();

    tbl_metarub_org(const named_block_list& blocks, database& db);
    ~tbl_metarub_org() override;

    std::unique_ptr<i_query_metarub_org> get_metarub_org_query() const;

private:
    std::unique_ptr<srv_ifld_data_file_gen> metarub_;
    std::unique_ptr<srv_fld_data_file_gen> org_;
};

} // namespace VortData
