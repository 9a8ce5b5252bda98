// Map objects on the large demo city: the first caption of 10 000 districts made from map hits
// (map object id -> row through the map-to-district index -> name) against SQLite's indexed
// lookup of the same names. Goal: ours at most half SQLite's time.
#include "bench/bench_city.h"
#include "bench/bench_goal.h"
#include "bench/bench_map_city.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr int kDistricts = 10000;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench_map_city::MapCity city;
    Cartography::CartoObjectFactory& factory = *city.factory;
    const std::vector<std::uint32_t> districts = city.MapObjects("district", "map_oid");
    bench_goal::require(!districts.empty(), "the demo city has no districts on the map");
    std::vector<std::uint32_t> asked;
    for (int i = 0; i < kDistricts; ++i)
        asked.push_back(districts[std::size_t(i) % districts.size()]);
    const int layer = city.layers->GetLayerHandle(L"UMLRADM0");

    bench_city::sqlite_twin twin;
    twin.exec("BEGIN");
    twin.copy(city.tables, "district", {"name", "map_oid"});
    twin.exec("COMMIT");
    twin.exec("CREATE INDEX district_map_oid ON district(map_oid)");
    twin.reopen_read_only();
    sqlite3_stmt* byMapObject = twin.prepare("SELECT name FROM district WHERE map_oid = ?1");

    const auto ours = [&] {
        std::size_t length = 0;
        Cartography::IdentifiedMapObject hit;
        hit.layer = layer;
        for (std::uint32_t id : asked) {
            hit.id = int(id);
            length += std::size_t(factory.MakeMapObject(hit, {})->GetCaption().toString().size());
        }
        return length;
    };
    const auto sqlite = [&] {
        std::size_t length = 0;
        for (std::uint32_t id : asked) {
            sqlite3_bind_int64(byMapObject, 1, id);
            if (sqlite3_step(byMapObject) == SQLITE_ROW)
                length += std::size_t(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(byMapObject, 0))).size());
            sqlite3_reset(byMapObject);
        }
        return length;
    };
    const std::size_t ourLength = ours(), sqliteLength = sqlite();
    std::printf("captions of %d districts: %zu / %zu characters\n", kDistricts, ourLength, sqliteLength);
    bench_goal::requireSame(ourLength == sqliteLength && ourLength > 0, "the districts' names");

    const auto times = bench_goal::pairedSecondsPerCall(ours, sqlite, 5, 0.3);
    std::printf("first caption of %d districts: ours %.0f us, SQLite %.0f us\n", kDistricts, times.first * 1e6,
                times.second * 1e6);
    bench_goal::ratio("carto_district_first_caption", "sqlite", times.first / times.second,
                      bench_goal::Direction::AtMost, 0.5);
    sqlite3_finalize(byMapObject);
    return 0;
}
