// Opening the large demo city through the data-file component: cold (no validation mark, so the
// whole file is checked first) and warm (mark current, header and options only); and the
// integrity check's CRC over the whole file against zlib's crc32 over the same bytes.
#include "core/datafiles/DataFile.h"
#include "core/settings/Settings.h"
#include "data/container/CCRC32.h"
#include "system/registry/ComponentRegistry.h"
#include "tools/demo_city/city_plan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <memory>

namespace {

struct World
{
    World()
    {
        qputenv("HOME", home.path().toLocal8Bit());
        holders.push_back(System::MakeComponentHolder(new Core::Settings));
        dataFile = new Core::DataFile;
        holders.push_back(System::MakeComponentHolder(dataFile));
        path = QDir(home.path()).filePath("DemoCity.qzdat");
        datafile_builder::write_file(path.toStdString(),
                                     demo_city::generate(demo_city::make_plan(1, demo_city::city_size::large)).build());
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

void BM_IntegrityCrc(benchmark::State& state)
{
    const QByteArray& bytes = TheWorld().bytes;
    for (auto _ : state) {
        CCRC32 crc;
        VortData::crc32_init(crc);
        VortData::crc32_update(crc, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        benchmark::DoNotOptimize(VortData::crc32_final(crc));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_ZlibCrc(benchmark::State& state)
{
    const QByteArray& bytes = TheWorld().bytes;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            crc32(0L, reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<uInt>(bytes.size())));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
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
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
