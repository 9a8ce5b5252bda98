#include "tests/data/tables/base/DatabaseFixture.h"

#include "data/container/named_block_list.h"
#include "data/columns/column_reader.h"
#include "tools/datafile_builder/column_writer.h"

#include <gtest/gtest.h>

namespace {

namespace db = datafile_builder;
using VortData::column_reader;
using VortData::column_storage;
using VortData::srv_fld_data_file_gen;

db::column_spec spec(const char* name, db::value_type type, db::storage_kind storage)
{
    db::column_spec column{name, type, storage, false};
    column.default_value = type == db::value_type::wide_text ? db::cell(L"") : db::cell(0u);
    column.first_row = 1;
    column.rows_per_segment = 2;
    return column;
}

struct three_rows
{
    static db::bytes make()
    {
        db::table table;
        table.column(spec("count", db::value_type::uint32, db::storage_kind::separate));
        table.column(spec("flag", db::value_type::boolean, db::storage_kind::grouped));
        table.column(spec("name", db::value_type::wide_text, db::storage_kind::separate));
        table.row({7u, false, L"\u0410\u0431\u0432"}).row({8u, false, L""}).row({9u, true, L"x"});
        return table.build().build();
    }
    three_rows() : blocks(view_of(make()))
    {
        count = VortData::open_optional_field<srv_fld_data_file_gen>(blocks, "count");
        flag = VortData::open_optional_field<srv_fld_data_file_gen>(blocks, "flag");
        name = VortData::open_optional_field<srv_fld_data_file_gen>(blocks, "name");
        absent = VortData::open_optional_field<srv_fld_data_file_gen>(blocks, "absent");
    }
    VortData::named_block_list blocks;
    std::unique_ptr<srv_fld_data_file_gen> count, flag, name, absent;
};

} // namespace

TEST(ColumnDeclaration, ValuesAndTheDeclaredFallback)
{
    const three_rows table;
    ASSERT_EQ(table.absent, nullptr);
    column_reader<unsigned int, column_storage::separate, 0x4000> count(table.count, 4095u);
    column_reader<bool, column_storage::grouped, 0x2000> flag(table.flag, true);
    column_reader<bool, column_storage::grouped, 0x2000> missing(table.absent, true);
    column_reader<const wchar_t*, column_storage::separate, 0x10000> name(table.name);
    const struct
    {
        std::uint32_t row;
        unsigned int count;
        bool flag;
        std::wstring name;
    } cases[] = {
        {1, 7, false, L"\u0410\u0431\u0432"}, {3, 9, true, L"x"}, {2, 8, false, L""},
        {0, 4095, true, L""},                 {4, 4095, true, L""}, {0xFFFFFFFFu, 4095, true, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(count.at(c.row), c.count);
        EXPECT_EQ(flag.at(c.row), c.flag);
        EXPECT_EQ(name.text(c.row), c.name);
        EXPECT_TRUE(missing.at(c.row));
    }
    EXPECT_EQ(name.at(0), nullptr);
    EXPECT_FALSE(missing.available());
    EXPECT_EQ(missing.row_count(), 0u);
    EXPECT_EQ(count.row_count(), 4u);
    EXPECT_EQ((VortData::read_column_value<unsigned int, column_storage::separate, 0x4000>(table.count.get(), 2, 0u)), 8u);
}
