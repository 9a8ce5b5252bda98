#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;
class named_block_list;

// "plusones": the plus-one links of filials, the rows of one filial consecutive (index column
// "fil"), with texts "link" and "alias" and the optional "partner", "type" (a row of
// "plusone_type"), "uid_upper" and "uid_lower". Needs "fil" with "org". Read-only after
// construction and shared by all threads; a query belongs to one thread and must not outlive
// the database. Construction throws std::runtime_error "unavailable part requested: " + the
// missing required column.
class tbl_plusones : public table_base
{
public:
    static const std::string name_;
    static bool check_prerequisites(const database& db);

    // A filial's links: find_fil, then next while it returns true; the getters only after one
    // of them returned true. Texts and the type name stay valid until the query moves or is
    // asked again. Column read errors pass through.
    class i_query_cardscan
    {
    public:
        virtual ~i_query_cardscan() = default;
        // Stands on the filial's first link; false when it has none.
        virtual bool find_fil(std::uint32_t fil) = 0;
        virtual const wchar_t* link() = 0;
        virtual const wchar_t* alias() = 0;
        // Null without the "partner" column.
        virtual const wchar_t* partner() = 0;
        // Empty without "type" or "plusone_type", and for a type naming no row.
        virtual const std::wstring& type_name() = 0;
        // "uid_upper" * 2^32 + "uid_lower"; an absent column counts 0.
        virtual std::uint64_t uid() = 0;
        // The filial's next link; false after its last.
        virtual bool next() = 0;
    };
    class query_cardscan;

    tbl_plusones(const named_block_list& blocks, database& db);
    ~tbl_plusones() override;

    std::unique_ptr<i_query_cardscan> get_cardscan_query() const;

private:
    srv_ifld_data_file_gen fil_;
    srv_fld_data_file_gen link_;
    srv_fld_data_file_gen alias_;
    std::unique_ptr<srv_fld_data_file_gen> partner_;
    std::unique_ptr<srv_fld_data_file_gen> type_;
    std::unique_ptr<srv_fld_data_file_gen> uid_upper_;
    std::unique_ptr<srv_fld_data_file_gen> uid_lower_;
    database* database_;   // not owned; outlives the table
};

} // namespace VortData
