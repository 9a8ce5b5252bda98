#pragma once

#include "tests/data/tables/base/DatabaseFixture.h"
#include "tests/system/objects/ActiveObjectTestSupport.h"

#include "data/tables/base/table_with_uid.h"
#include "tools/demo_city/demo_columns.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// A table carrying uids, over a block built by the test, for uids the demo city does not hold.
class tbl_test_uids : public VortData::table_base, public VortData::table_with_uid
{
public:
    static inline const std::string name_ = "test_uids";
    static std::string table_name() { return name_; }
    tbl_test_uids(const VortData::named_block_list& blocks, VortData::database& base) : table_with_uid(blocks, base) {}
};

using UidRows = std::vector<std::array<std::uint32_t, 2>>;

// A database whose "test_uids" rows (from 1) hold these ("uid_gtk", "uid_pk") pairs; without
// `uidColumns`, as many rows of another column and no uid columns at all.
inline std::unique_ptr<VortData::database> OpenUidTable(const UidRows& rows, bool uidColumns = true)
{
    namespace kinds = demo_city::column_kinds;
    datafile_builder::table table;
    if (uidColumns)
        demo_city::with_uid_columns(table);
    else
        table.column(demo_city::demo_column("other", kinds::u32, kinds::separate));
    for (const auto& row : rows)
        table.row(uidColumns ? std::vector<datafile_builder::cell>{row[0], row[1]}
                             : std::vector<datafile_builder::cell>{row[0]});
    datafile_builder::directory data;
    data.add(tbl_test_uids::name_, table.build());
    return open_database(data);
}

// A factory of the given classes that answers each class's table from `tables` (null for a
// class it lacks).
class TableFactory : public FakeFactory
{
public:
    explicit TableFactory(std::initializer_list<System::ActiveObjectType> types) : FakeFactory("TableFactory", types) {}
    VortData::table_base* GetTableOfClass(int classId) override
    {
        const auto found = tables.find(classId);
        return found != tables.end() ? found->second : nullptr;
    }
    std::map<int, VortData::table_base*> tables;
};

} // namespace TestSupport
