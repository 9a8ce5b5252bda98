#pragma once

#include "data/tables/base/srv_dictionary_impl.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VortData {

class database;

// A route or station row as its info query fills it: the row asked for, its name, its city
// row (0: none or not read) and the city's name when the display shows it (else empty).
struct city_named_record
{
    std::int32_t row = 0;
    std::wstring name;
    std::uint32_t city = 0;
    std::wstring city_name;
};

// The name, or the name followed by " (", the city name and ")" when the city name is shown.
std::wstring full_name_with_city(const city_named_record& record);

// The city part of a transport object's display name, for one query: the city table's cached
// name query and default-city value, taken from the database by the first call that finds the
// city table (later calls retry while it is absent). One thread at a time; must not outlive
// the database. Column read errors pass through.
class transport_city_name
{
public:
    explicit transport_city_name(database* db);
    ~transport_city_name();

    // The city's name when shown: the city is not 0, differs from the default-city value and
    // the data file has a city table; otherwise empty.
    std::wstring shown_name(std::uint32_t city);

private:
    database* database_;
    std::unique_ptr<srv_dictionary_impl::i_query> names_;
    int default_city_ = 0;
};

} // namespace VortData
