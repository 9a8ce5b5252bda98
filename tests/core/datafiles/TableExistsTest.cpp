#include "core/datafiles/TableExists.h"
#include "data/tables/map/tbl_map_to_doors.h"
#include "tests/core/datafiles/DataFileFixture.h"
#include "tests/core/datafiles/FakeCity.h"

#include <gtest/gtest.h>

namespace {

namespace db = datafile_builder;

db::bytes FileWithoutTables()
{
    db::data_file file;
    file.meta.name = L"x";
    file.main.add("map", db::bytes{1});
    return file.build();
}

} // namespace

TEST(TableExists, AnswersFromTheOpenCitysTableDirectory)
{
    EXPECT_FALSE(Core::TableExists<VortData::tbl_map_to_doors>()) << "no data-file component";
    {
        const auto holder = System::MakeComponentHolder(new TestSupport::FakeCity(QString(), 0));
        EXPECT_FALSE(Core::TableExists<VortData::tbl_map_to_doors>()) << "no open file";
    }
    {
        const auto file = TestSupport::OpenCityBytes(TestSupport::BuildCity({}));
        const auto holder = System::MakeComponentHolder(new TestSupport::FakeCity(QString(), 0, file));
        EXPECT_TRUE(Core::TableBlockExists("city"));
        EXPECT_FALSE(Core::TableBlockExists("cit"));
        EXPECT_FALSE(Core::TableExists<VortData::tbl_map_to_doors>());
    }
    {
        // Without a "data" block the database cannot open: the lookup answers false.
        const auto file = TestSupport::OpenCityBytes(FileWithoutTables());
        const auto holder = System::MakeComponentHolder(new TestSupport::FakeCity(QString(), 0, file));
        EXPECT_FALSE(Core::TableBlockExists("city"));
    }
}
