// One position update through the whole chain: the platform bridge, the satellite source, the
// GPS location service, the location service and a listener of its signal. The goal is below
// 50 microseconds per update; a plain signal carrying a location record is the reference.
#include "location/position/GpsLocationService.h"
#include "location/position/LocationService.h"
#include "platform/PositionSources.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

class Counter : public QObject
{
    Q_OBJECT
public slots:
    void OnLocation(qzLocation::Data::Location location) { count += location.IsValid() ? 1 : 0; }

signals:
    void Reference(qzLocation::Data::Location location);

public:
    long count = 0;
};

void BM_PositionUpdateThroughTheChain(benchmark::State& state)
{
    auto sources = std::make_shared<Platform::ManualPositionSources>();
    Platform::ScopedService<Platform::PositionSources, Platform::IPositionSources> installed(sources);
    auto gps = System::MakeComponentHolder(new Location::GpsLocationService);
    auto service = System::MakeComponentHolder(new Location::LocationService);
    auto location = Resolve<Location::ILocationService>();
    Counter counter;
    QObject::connect(dynamic_cast<QObject*>(location.get()), SIGNAL(SignalLocationChanged(qzLocation::Data::Location)),
                     &counter, SLOT(OnLocation(qzLocation::Data::Location)));
    location->Start();
    QGeoPositionInfo info(QGeoCoordinate(55.75, 37.62), QDateTime::currentDateTimeUtc());
    info.setAttribute(QGeoPositionInfo::HorizontalAccuracy, 12);
    info.setAttribute(QGeoPositionInfo::GroundSpeed, 14);
    info.setAttribute(QGeoPositionInfo::Direction, 45);
    double step = 0;
    for (auto _ : state) {
        step += 1e-6;
        info.setCoordinate(QGeoCoordinate(55.75 + step, 37.62));
        sources->Last()->Push(info);
    }
    location->Stop();
    if (counter.count != static_cast<long>(state.iterations()))
        state.SkipWithError("an update did not reach the listener");
    state.counters["goal_us"] = 50;
}
BENCHMARK(BM_PositionUpdateThroughTheChain)->Unit(benchmark::kMicrosecond);

void BM_ReferenceSignalWithARecord(benchmark::State& state)
{
    Counter counter;
    QObject::connect(&counter, &Counter::Reference, &counter, &Counter::OnLocation);
    const qzLocation::Data::Location record(37.62, 55.75, 12);
    for (auto _ : state)
        emit counter.Reference(record);
    benchmark::DoNotOptimize(counter.count);
}
BENCHMARK(BM_ReferenceSignalWithARecord)->Unit(benchmark::kMicrosecond);

// The satellite source's diagnostic lines go to the debug output; here they are dropped.
void Silent(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(Silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "bench_location_chain.moc"
