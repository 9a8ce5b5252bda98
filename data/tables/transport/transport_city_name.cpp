#include "data/tables/transport/transport_city_name.h"

#include "data/container/database.h"
#include "data/tables/address/tbl_city.h"

namespace VortData {

std::wstring full_name_with_city(const city_named_record& record)
{
    if (record.city_name.empty())
        return record.name;
    return record.name + L" (" + record.city_name + L")";
}

transport_city_name::transport_city_name(database* db) : database_(db) {}

transport_city_name::~transport_city_name() = default;

std::wstring transport_city_name::shown_name(std::uint32_t city)
{
    if (!names_ && database_ != nullptr) {
        if (const tbl_city* cities = database_->get_table<tbl_city>()) {
            names_ = cities->get_cached_query();
            default_city_ = cities->default_city_value();
        }
    }
    if (!names_ || city == 0 || city == static_cast<std::uint32_t>(default_city_))
        return std::wstring();
    return names_->name(city);
}

} // namespace VortData
