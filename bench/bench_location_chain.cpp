// One position update through the whole chain: the platform bridge, the satellite source, the
// GPS location service, the location service and a listener of its signal. The goal is below
// 50 microseconds per update (the median of interleaved repetitions); a plain signal carrying
// a location record is the reference.
#include "location/position/GpsLocationService.h"
#include "location/position/LocationService.h"
#include "platform/PositionSources.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <QCoreApplication>

#include "bench/bench_goal.h"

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

// The whole chain with a fake satellite source and a counting listener, started.
class Chain
{
public:
    Chain()
        : sources_(std::make_shared<Platform::ManualPositionSources>()), installed_(sources_),
          gps_(System::MakeComponentHolder(new Location::GpsLocationService)),
          service_(System::MakeComponentHolder(new Location::LocationService)),
          location_(Resolve<Location::ILocationService>()),
          info_(QGeoCoordinate(55.75, 37.62), QDateTime::currentDateTimeUtc())
    {
        QObject::connect(dynamic_cast<QObject*>(location_.get()),
                         SIGNAL(SignalLocationChanged(qzLocation::Data::Location)), &counter_,
                         SLOT(OnLocation(qzLocation::Data::Location)));
        location_->Start();
        info_.setAttribute(QGeoPositionInfo::HorizontalAccuracy, 12);
        info_.setAttribute(QGeoPositionInfo::GroundSpeed, 14);
        info_.setAttribute(QGeoPositionInfo::Direction, 45);
    }
    ~Chain() { location_->Stop(); }
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;

    // Pushes one update a little further on; the updates the listener has had.
    long Update()
    {
        step_ += 1e-6;
        info_.setCoordinate(QGeoCoordinate(55.75 + step_, 37.62));
        sources_->Last()->Push(info_);
        return counter_.count;
    }

private:
    std::shared_ptr<Platform::ManualPositionSources> sources_;
    Platform::ScopedService<Platform::PositionSources, Platform::IPositionSources> installed_;
    boost::shared_ptr<System::ComponentHolder> gps_, service_;
    boost::shared_ptr<Location::ILocationService> location_;
    Counter counter_;
    QGeoPositionInfo info_;
    double step_ = 0;
};

void BM_PositionUpdateThroughTheChain(benchmark::State& state)
{
    Chain chain;
    long reached = 0;
    for (auto _ : state)
        reached = chain.Update();
    if (reached != static_cast<long>(state.iterations()))
        state.SkipWithError("an update did not reach the listener");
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
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    {
        Chain chain;
        long reached = 0;
        for (int i = 0; i < 100; ++i)
            reached = chain.Update();
        bench_goal::require(reached == 100, "an update did not reach the listener");
    }
    benchmark::RunSpecifiedBenchmarks();
    {
        Chain chain;
        bench_goal::absolute("position update through the chain",
                             bench_goal::secondsPerCall([&chain] { return chain.Update(); }) * 1e6, "us", 50);
    }
    benchmark::Shutdown();
    return 0;
}

#include "bench_location_chain.moc"
