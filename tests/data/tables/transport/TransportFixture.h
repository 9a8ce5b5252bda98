#pragma once

#include "tests/data/tables/base/DatabaseFixture.h"

#include "tests/data/tables/base/FixtureColumns.h"

// Hand-made transport tables.
namespace transport_fixture {

namespace db = datafile_builder;

using namespace fixture_columns;

// The cities "Default" (row 1, the default city) and "Town".
inline db::table two_cities()
{
    db::table city;
    city.column(spec("name", wide, separate)).column(spec("default_city", flag, grouped));
    city.row({L"Default", true}).row({L"Town", false});
    return city;
}

} // namespace transport_fixture
