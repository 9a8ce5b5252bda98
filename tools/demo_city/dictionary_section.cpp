#include "tools/datafile_builder/dict_data_writer.h"
#include "tools/demo_city/city_plan.h"
#include "tools/demo_city/demo_columns.h"

#include <boost/variant/get.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace demo_city {

namespace {

namespace db = datafile_builder;
namespace dd = datafile_builder::dict_data;

// Table ids of the dictionary; streets come first so that address elements can sit under them.
enum dictionary_table : std::uint8_t { t_street = 1, t_address = 2, t_org = 3, t_rub3 = 4, t_city = 5, t_district = 6 };

// The longest text the dictionary keeps a position for.
constexpr std::size_t max_words = 31;

wchar_t upper_letter(wchar_t c)
{
    if (c >= L'a' && c <= L'z')
        return wchar_t(c - 0x20);
    if (c >= 0x430 && c <= 0x44F) // а .. я
        return wchar_t(c - 0x20);
    if (c >= 0x450 && c <= 0x45F) // ѐ .. џ
        return wchar_t(c - 0x50);
    return c;
}

bool word_char(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') ||
           (c >= 0x400 && c <= 0x45F);
}

// The words of a name, upper case: runs of letters and digits.
std::vector<std::wstring> dictionary_words(const std::wstring& text)
{
    std::vector<std::wstring> words;
    std::wstring word;
    for (const wchar_t c : text + L" ") {
        if (word_char(c)) {
            word += upper_letter(c);
        } else if (!word.empty()) {
            if (words.size() < max_words)
                words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// The cells of a column by name; empty when the table or the column is missing.
std::vector<db::cell> dictionary_column(const city_tables& tables, const char* table, const char* column)
{
    const db::table* t = tables.find(table);
    if (t == nullptr)
        return {};
    for (std::size_t c = 0; c < t->columns().size(); ++c)
        if (t->columns()[c].name == column)
            return t->values(c);
    return {};
}

std::wstring cell_text(const db::cell& cell)
{
    const std::wstring* text = boost::get<std::wstring>(&cell);
    return text != nullptr ? *text : std::wstring();
}

// One record per named row of a table; rows count from 1.
void add_named_records(const city_tables& tables, const char* table, std::uint8_t id, dd::model& m)
{
    const std::vector<db::cell> names = dictionary_column(tables, table, "name");
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::vector<std::wstring> words = dictionary_words(cell_text(names[i]));
        if (!words.empty())
            m.records.push_back({id, std::uint32_t(i + 1), words, 0, false, {}});
    }
}

// Streets, each with its address elements (house numbers) as slave records.
void add_street_records(const city_tables& tables, dd::model& m)
{
    const std::vector<db::cell> names = dictionary_column(tables, "street", "name");
    const std::vector<db::cell> street_of = dictionary_column(tables, "address_elem", "street");
    const std::vector<db::cell> buildings = dictionary_column(tables, "address_elem", "building");
    std::vector<std::vector<dd::record>> houses(names.size());
    for (std::size_t a = 0; a < street_of.size() && a < buildings.size(); ++a) {
        const std::uint32_t street = number_of(street_of[a]);
        std::vector<std::wstring> words = dictionary_words(cell_text(buildings[a]));
        if (street >= 1 && street <= houses.size() && !words.empty())
            houses[street - 1].push_back({t_address, std::uint32_t(a + 1), words, 0, false, {}});
    }
    for (std::size_t s = 0; s < names.size(); ++s) {
        std::vector<std::wstring> words = dictionary_words(cell_text(names[s]));
        if (!words.empty())
            m.records.push_back({t_street, std::uint32_t(s + 1), words, 0, false, houses[s]});
    }
}

// The forms of the Russian street kinds, so that "на улице Ленина" finds "улица Ленина".
std::vector<std::vector<std::wstring>> street_paradigms()
{
    return {
        {L"\u0423\u041b\u0418\u0426\u0410", L"\u0423\u041b\u0418\u0426\u042b", L"\u0423\u041b\u0418\u0426\u0415",
         L"\u0423\u041b\u0418\u0426\u0423", L"\u0423\u041b\u0418\u0426\u0415\u0419"},
        {L"\u041f\u0420\u041e\u0421\u041f\u0415\u041a\u0422", L"\u041f\u0420\u041e\u0421\u041f\u0415\u041a\u0422\u0410",
         L"\u041f\u0420\u041e\u0421\u041f\u0415\u041a\u0422\u0423",
         L"\u041f\u0420\u041e\u0421\u041f\u0415\u041a\u0422\u0415"},
        {L"\u041f\u0415\u0420\u0415\u0423\u041b\u041e\u041a", L"\u041f\u0415\u0420\u0415\u0423\u041b\u041a\u0410",
         L"\u041f\u0415\u0420\u0415\u0423\u041b\u041a\u0423", L"\u041f\u0415\u0420\u0415\u0423\u041b\u041a\u0415"},
    };
}

} // namespace

db::bytes generate_dictionary(const city_tables& tables)
{
    dd::model m;
    m.tables = {{"inf:street", t_street}, {"inf:address_elem", t_address, t_street},
                {"inf:org", t_org},       {"inf:rub3", t_rub3},
                {"inf:city", t_city},     {"inf:district", t_district}};
    add_street_records(tables, m);
    add_named_records(tables, "org", t_org, m);
    add_named_records(tables, "rub3", t_rub3, m);
    add_named_records(tables, "city", t_city, m);
    add_named_records(tables, "district", t_district, m);
    m.paradigms = street_paradigms();
    return dd::write(m).data;
}

} // namespace demo_city
