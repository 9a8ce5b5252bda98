// Opening the large demo city through the data-file component: cold (no validation mark, so the
// whole file is checked first) and warm (mark current, header and options only); and the
// integrity check's CRC over the whole file against zlib's crc32 over the same bytes; and the
// generation of the large demo city itself. Goals: a warm open under 50 ms, the CRC at least
// 0.8 times as fast as zlib's (both must give the same value), the city generated and written
// in under a minute.
#include "core/datafiles/DataFile.h"
#include "core/settings/Settings.h"
#include "data/container/CCRC32.h"
#include "system/registry/ComponentRegistry.h"
#include "tools/demo_city/city_plan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench/bench_goal.h"
#include "bench/bench_timing.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <memory>
#include <string>

namespace {

// Generates the large demo city and writes its file to `path`.
int WriteCity(const std::string& path)
{
    datafile_builder::write_file(path,
                                 demo_city::generate(demo_city::make_plan(1, demo_city::city_size::large)).build());
    return 1;
}

struct World
{
    World()
    {
        qputenv("HOME", home.path().toLocal8Bit());
        holders.push_back(System::MakeComponentHolder(new Core::Settings));
        dataFile = new Core::DataFile;
        holders.push_back(System::MakeComponentHolder(dataFile));
        path = QDir(home.path()).filePath("DemoCity.qzdat");
        WriteCity(path.toStdString());
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        bytes = file.readAll();
    }
    QTemporaryDir home;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders;
    Core::DataFile* dataFile = nullptr;
    QString path;
    QByteArray bytes;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_OpenCold(benchmark::State& state)
{
    World& w = TheWorld();
    for (auto _ : state) {
        state.PauseTiming();
        w.dataFile->CloseDataFile();
        w.dataFile->InvalidateDataFile(w.path, false);
        state.ResumeTiming();
        if (w.dataFile->OpenDataFile(w.path) != 1)
            state.SkipWithError("demo city did not open");
    }
    state.SetBytesProcessed(state.iterations() * w.bytes.size());
}

void BM_OpenWarm(benchmark::State& state)
{
    World& w = TheWorld();
    if (w.dataFile->OpenDataFile(w.path) != 1)
        state.SkipWithError("demo city did not open");
    for (auto _ : state) {
        if (w.dataFile->OpenDataFile(w.path) != 1)
            state.SkipWithError("demo city did not open");
    }
}

std::uint32_t IntegrityCrc()
{
    const QByteArray& bytes = TheWorld().bytes;
    CCRC32 crc;
    VortData::crc32_init(crc);
    VortData::crc32_update(crc, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return VortData::crc32_final(crc);
}

std::uint32_t ZlibCrc()
{
    const QByteArray& bytes = TheWorld().bytes;
    return std::uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<uInt>(bytes.size())));
}

void BM_IntegrityCrc(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(IntegrityCrc());
    state.SetBytesProcessed(state.iterations() * TheWorld().bytes.size());
}

void BM_ZlibCrc(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ZlibCrc());
    state.SetBytesProcessed(state.iterations() * TheWorld().bytes.size());
}

BENCHMARK(BM_OpenCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntegrityCrc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibCrc)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    World& w = TheWorld();
    bench_goal::require(w.bytes.size() > 0, "the large demo city was not written");
    bench_goal::requireSame(IntegrityCrc() == ZlibCrc(), "the CRC of the large demo city");
    bench_goal::require(w.dataFile->OpenDataFile(w.path) == 1, "the large demo city does not open");
    benchmark::RunSpecifiedBenchmarks();

    const QString scratch = QDir(w.home.path()).filePath("Generated.qzdat");
    const double generation = bench_goal::secondsPerLongCall([&] { return WriteCity(scratch.toStdString()); });
    QFile::remove(scratch);
    bench_goal::absolute("large demo city generation", generation, "s", 60,
                         std::to_string(w.bytes.size() / 1000000) + " MB file");
    bench_goal::require(w.dataFile->OpenDataFile(w.path) == 1, "the large demo city does not open");
    bench_goal::absolute("warm open of the large demo city",
                         bench_goal::secondsPerCall([&] { return w.dataFile->OpenDataFile(w.path); }) * 1e3, "ms", 50);
    bench_timing::compare("integrity check CRC", "zlib", bench_goal::pairedSecondsPerCall(IntegrityCrc, ZlibCrc),
                          bench_goal::Direction::AtLeast, 0.8);
    benchmark::Shutdown();
    return 0;
}
