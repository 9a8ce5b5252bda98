#pragma once

#include "data/tables/roads/tbl_interchange_crossroad.h"

#include <memory>
#include <string>

namespace VortData {

// "interchange_ringroad": the road-graph edges of each ring road, as the crossroad table plus
// "exit" (mandatory) and an optional "azimuth" (0 without it). Same sharing and failure rules.
class tbl_interchange_ringroad : public table_base
{
public:
    static const std::string name_;
    static std::string table_name();

    // The crossroad query plus the place of the edge along the ring; get_azimuth gives 0
    // without the "azimuth" column.
    class i_query_info : public tbl_interchange_crossroad::i_query_info
    {
    public:
        virtual std::uint32_t get_exit() = 0;
    };
    class query_info;

    tbl_interchange_ringroad(const named_block_list& blocks, database& db);

    std::unique_ptr<i_query_info> get_info_query() const;

private:
    srv_ifld_data_file_gen interchange_;
    srv_fld_data_file_gen edge_, type_, num_, exit_;
    std::unique_ptr<srv_fld_data_file_gen> azimuth_;
};

} // namespace VortData
