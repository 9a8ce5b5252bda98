#include "tools/demo_city/city_plan.h"
#include "tools/demo_city/table_groups.h"

#include <functional>
#include <stdexcept>

namespace demo_city {

std::mt19937 city_plan::rng(const std::string& group) const
{
    std::seed_seq sequence{seed, std::uint32_t(std::hash<std::string>()(group))};
    return std::mt19937(sequence);
}

city_plan make_plan(std::uint32_t seed, city_size size, int map_version)
{
    if (map_version != 1 && map_version != 2)
        throw std::invalid_argument("map version must be 1 or 2");
    city_plan plan;
    plan.seed = seed;
    plan.size = size;
    const bool large = size == city_size::large;
    plan.cities = large ? 3 : 2;
    plan.districts = large ? 12 : 3;
    plan.streets = large ? 10000 : 20;
    plan.addresses = large ? 100000 : 120;
    plan.buildings = large ? 80000 : 100;
    plan.rubrics1 = large ? 20 : 3;
    plan.rubrics2 = large ? 200 : 6;
    plan.rubrics3 = large ? 2000 : 12;
    plan.organizations = large ? 30000 : 40;
    plan.filials = large ? 50000 : 60;
    plan.stations = large ? 400 : 8;
    plan.platforms = large ? 900 : 16;
    plan.routes = large ? 150 : 4;
    plan.trips = large ? 600 : 8;
    plan.map_objects = plan.buildings + (large ? 20000 : 30);
    // 5,000 and 500 organizations.
    plan.long_metarubric_step = large ? 6 : 0;
    plan.long_rubric_step = large ? 60 : 0;
    plan.width = to_map_units(large ? 30000 : 3000);
    plan.height = to_map_units(large ? 25000 : 2500);
    plan.map_version = map_version;
    return plan;
}

void city_tables::add(const std::string& name, const datafile_builder::table& table)
{
    blocks_.erase(name);
    tables_[name] = table;
}

const datafile_builder::table* city_tables::find(const std::string& name) const
{
    const auto found = tables_.find(name);
    return found != tables_.end() ? &found->second : nullptr;
}

void city_tables::add(const std::string& name, const datafile_builder::index_spec& index)
{
    tables_.erase(name);
    blocks_[name] = datafile_builder::write_index(index).to_directory();
}

void city_tables::add(const std::string& name, const datafile_builder::directory& block)
{
    tables_.erase(name);
    blocks_[name] = block;
}

datafile_builder::directory city_tables::build() const
{
    std::map<std::string, datafile_builder::directory> all = blocks_;
    for (const auto& table : tables_)
        all[table.first] = table.second.build();
    datafile_builder::directory data;
    for (const auto& block : all)
        data.add(block.first, block.second);
    return data;
}

std::wstring pick_name(std::mt19937& rng, bool russian)
{
    static const wchar_t* const kRussian[] = {
        L"\u041b\u0435\u043d\u0438\u043d\u0430", L"\u041c\u0438\u0440\u0430",
        L"\u0421\u0430\u0434\u043e\u0432\u0430\u044f", L"\u041b\u0435\u0441\u043d\u0430\u044f",
        L"\u0426\u0435\u043d\u0442\u0440\u0430\u043b\u044c\u043d\u0430\u044f",
        L"\u0428\u043a\u043e\u043b\u044c\u043d\u0430\u044f", L"\u0401\u043b\u043e\u0447\u043d\u0430\u044f",
        L"\u0420\u0435\u0447\u043d\u0430\u044f", L"\u0417\u0435\u043b\u0451\u043d\u0430\u044f",
        L"\u041f\u043e\u0431\u0435\u0434\u044b"};
    static const wchar_t* const kEnglish[] = {L"Oak", L"Maple", L"River", L"Station", L"Market",
                                              L"Harbour", L"Hill", L"Garden", L"Bridge", L"Park"};
    const auto& words = russian ? kRussian : kEnglish;
    std::uniform_int_distribution<std::size_t> pick(0, 9);
    return words[pick(rng)];
}

namespace {

city_tables run_groups(const city_plan& plan, const std::vector<table_group>& groups)
{
    city_tables tables;
    for (const auto& group : groups)
        group(plan, tables);
    return tables;
}

} // namespace

city_tables generate_tables(const city_plan& plan) { return run_groups(plan, table_groups()); }

city_tables generate_map_tables(const city_plan& plan) { return run_groups(plan, map_table_groups()); }

datafile_builder::data_file generate(const city_plan& plan)
{
    const city_tables tables = generate_tables(plan);
    datafile_builder::data_file file;
    file.meta.name = plan.size == city_size::large ? L"Demo city" : L"Demo town";
    file.meta.nen = "Demo";
    // A city package of this platform, inside the accepted data dates.
    file.meta.fbn = plan.size == city_size::large ? L"DemoCity-1.0" : L"DemoTown-1.0";
    file.meta.arch = 5;
    file.meta.bd = file.meta.mpd = 41600;
    file.meta.lang = L"en";
    file.meta.cntren = "Demo";
    // Who publishes the data, the links of the about screen and the city's support address.
    file.meta.minfo = L"Map data: Vellumark Cartography, "
                      L"<a href=\"http://maps.vellumark.example/\">maps.vellumark.example</a>";
    // The city lies in UTM zone 37N with its south-west corner at 55.60 N, 37.40 E (easting
    // 399188.03 m, northing 6162723.68 m); map units count from that corner.
    datafile_builder::options_block opt;
    const std::uint32_t reference[4] = {std::uint32_t(map_units_per_metre), std::uint32_t(map_units_per_metre),
                                        std::uint32_t(-std::int32_t(399188.03 * map_units_per_metre)),
                                        std::uint32_t(-std::int32_t(6162723.68 * map_units_per_metre))};
    opt.set_spatial_reference(
        "PROJCS[\"WGS_1984_UTM_Zone_37N\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\","
        "SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],"
        "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
        "PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",0.0],"
        "PARAMETER[\"Central_Meridian\",39.0],PARAMETER[\"Scale_Factor\",0.9996],"
        "PARAMETER[\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\",1.0]]",
        reference);
    opt.set_text("extlinks",
                 "{\"tuvo_site\":{\"text\":\"www.vellumark.example\",\"link\":\"http://www.vellumark.example/\"},"
                 "\"tuvo_copyright\":{\"text\":\"Vellumark\",\"link\":\"http://company.vellumark.example/\"},"
                 "\"place_your_ads_here\":{\"text\":\"ads.vellumark.example\","
                 "\"link\":\"http://ads.vellumark.example/\"}}");
    opt.set_text("m_sup", "democity@vellumark.example");
    file.aligned = generate_dictionary(tables);
    file.main.add("data", tables.build()).add("opt", opt.to_directory()).add("map3d", generate_map3d(plan, tables));
    return file;
}

} // namespace demo_city
