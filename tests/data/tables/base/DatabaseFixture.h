#pragma once

#include "tests/data/container/DataFileBytes.h"

#include "data/langservice/LangServiceOpFactory.h"
#include "data/container/database.h"
#include "tools/datafile_builder/datafile_builder.h"
#include "tools/demo_city/city_plan.h"

#include <memory>

// A table database over a "data" directory built in memory (kept in a temporary file), with
// the Russian text operations.
inline std::unique_ptr<VortData::database> open_database(const datafile_builder::directory& data)
{
    return std::make_unique<VortData::database>(view_of(data.build()),
                                                LangService::LangServiceOpFactory::GetRussianLangServiceOp());
}

inline std::unique_ptr<VortData::database> open_database(const demo_city::city_tables& tables)
{
    return open_database(tables.build());
}

// The "data" directory of the small demo city of `seed`.
inline demo_city::city_tables demo_data(std::uint32_t seed = 1)
{
    return demo_city::generate_tables(demo_city::make_plan(seed, demo_city::city_size::small));
}
