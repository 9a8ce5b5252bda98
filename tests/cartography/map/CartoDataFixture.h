#pragma once

// The city map component over a data file that serves the demo city's map blocks, a linear
// coordinate conversion and a map element that records its notices.

#include "cartography/map/CartoData.h"

#include "DemoCityMap.h"

#include "tests/core/datafiles/NullDataFile.h"

#include "core/common/IMapElement.h"
#include "data/container/vort_data_file.h"
#include "engine/io/CMemoryFile.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/QZComponentBase.h"
#include "system/registry/Resolve.h"
#include "tools/datafile_builder/datafile_builder.h"
#include "tools/demo_city/city_plan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace CartoDataTest {

// The demo city written once into a temporary directory: its map block's bytes and the opened
// container (for the packed style library).
struct DemoCityFile
{
    DemoCityFile()
    {
        path = QDir(dir.path()).absoluteFilePath(QStringLiteral("demo.qzdat"));
        const demo_city::city_plan plan = demo_city::make_plan(1, demo_city::city_size::small);
        datafile_builder::write_file(path.toStdString(), demo_city::generate(plan).build());
        container = boost::make_shared<VortData::vort_data_file>(path.toStdWString(), false, nullptr);
        map = CartoTest::DemoCityMap::read_all(container->map3d_map_block());
    }
    QTemporaryDir dir;
    QString path;
    boost::shared_ptr<VortData::vort_data_file> container;
    map_data_test::bytes map;
};

inline DemoCityFile& City()
{
    static DemoCityFile city;
    return city;
}

class MappedCity : public Core::IMemoryMappedDataFile
{
public:
    explicit MappedCity(boost::shared_ptr<VortData::vort_data_file> file) : file_(std::move(file)) {}
    boost::shared_ptr<VortData::vort_data_file> GetDataFile() override { return file_; }
    const unsigned char* GetData(unsigned) override { return nullptr; }

private:
    boost::shared_ptr<VortData::vort_data_file> file_;
};

// How the data file answers for its map blocks.
enum class Block
{
    Serves,
    None,
    Throws
};

// The data-file component as the city map reads it. Any thread.
class MapDataFile : public System::QZComponentBase, public TestSupport::NullDataFile
{
public:
    MapDataFile() : QZComponentBase("MapDataFile") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::IDataFile>(this);
    }

    tme::tml::IReadFile* OpenMapBlockMemoryFile() override { return Open(memory, memoryOpens); }
    tme::tml::IReadFile* OpenMapBlockFile() override { return Open(blocks, blockOpens); }
    tme::tml::IReadFile* OpenMapVersionFile() override
    {
        return majorVersion ? new tme::tml::CMemoryFile(City().map.data(), 1, "version") : nullptr;
    }
    boost::shared_ptr<MapDataVersion::IMapVersion> GetMapVersion() override
    {
        // What the real component answers for a file without the block: a made-up 1.0.
        return boost::make_shared<map_data_test::Version>(majorVersion ? majorVersion : 1);
    }
    QString GetExistingDataFilePath() override { return path; }
    boost::shared_ptr<Core::IMemoryMappedDataFile> GetMemoryMappedDataFile() override { return mapped; }
    bool HasProjectBoundingBox() override { return box[0] != 0; }
    boost::shared_ptr<ProjectBoundingBox> GetProjectBoundingBox() override
    {
        auto out = boost::make_shared<ProjectBoundingBox>();
        std::copy(box, box + 4, out->values);
        return out;
    }

    Block memory = Block::Serves;
    Block blocks = Block::Serves;
    int majorVersion = 2; // 0: no version block
    QString path = City().path;
    boost::shared_ptr<Core::IMemoryMappedDataFile> mapped = boost::make_shared<MappedCity>(City().container);
    std::int32_t box[4] = {0, 0, 0, 0}; // min x, max x, min y, max y
    std::atomic<int> memoryOpens{0};
    std::atomic<int> blockOpens{0};

private:
    static tme::tml::IReadFile* Open(Block how, std::atomic<int>& count)
    {
        ++count;
        if (how == Block::Throws)
            throw std::runtime_error("unavailable part requested: map3d_map");
        if (how == Block::None)
            return nullptr;
        const map_data_test::bytes& map = City().map;
        return new tme::tml::CMemoryFile(map.data(), std::int32_t(map.size()), "block");
    }
};

// One degree is 1000 map units; counts its calls.
class LinearTransformation : public System::QZComponentBase, public Core::ICoordinateTransformationGeo
{
public:
    LinearTransformation() : QZComponentBase("LinearTransformation") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::ICoordinateTransformationGeo>(this);
    }
    bool LocalToGeo(const Core::MapPoint& in, Core::GeoPoint& out) override
    {
        ++calls;
        out = Core::GeoPoint{in.x / 1000.0, in.y / 1000.0};
        return true;
    }
    bool GeoToLocal(const Core::GeoPoint& in, Core::MapPoint& out) override
    {
        ++calls;
        if (!std::isfinite(in.longitude) || !std::isfinite(in.latitude))
            return false;
        out = Core::MapPoint{int(in.longitude * 1000), int(in.latitude * 1000), 0};
        return true;
    }
    bool LocalToLocation(const Core::MapPoint&, qzLocation::Data::Location&) override { return false; }
    bool LocalRectToGeo(const Core::MapRect&, Core::GeoRect&) override { return false; }
    bool LocationToLocal(const qzLocation::Data::Location&, Core::MapPoint&) override { return false; }
    bool GeoRectToLocal(const Core::GeoRect&, Core::MapRect&) override { return false; }
    std::string SpheroidName() override { return {}; }
    int calls = 0;
};

// A map element writing "opened"/"closed" to the shared log, with the thread it was told on.
class RecordingElement : public System::QZComponentBase, public Cartography::IMapElement
{
public:
    RecordingElement(std::vector<std::string>& log, std::mutex& guard)
        : QZComponentBase("RecordingElement"), log_(log), guard_(guard)
    {
    }
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::IMapElement>(this);
    }
    int GetId() const override { return QZComponentBase::GetId(); }
    void OnMapDataOpened() override { Write("element opened"); }
    void OnMapDataClosed() override { Write("element closed"); }
    QThread* toldOn = nullptr;

private:
    void Write(const char* what)
    {
        std::lock_guard<std::mutex> lock(guard_);
        toldOn = QThread::currentThread();
        log_.push_back(what);
    }
    std::vector<std::string>& log_;
    std::mutex& guard_;
};

struct CartoDataFixture : ::testing::Test
{
    std::vector<std::string> log; // guarded by logGuard
    std::mutex logGuard;
    MapDataFile* file = new MapDataFile;
    boost::shared_ptr<System::ComponentHolder> fileHolder = System::MakeComponentHolder(file);
    LinearTransformation* transformation = new LinearTransformation;
    boost::shared_ptr<System::ComponentHolder> transformationHolder = System::MakeComponentHolder(transformation);
    RecordingElement* element = new RecordingElement(log, logGuard);
    boost::shared_ptr<System::ComponentHolder> elementHolder = System::MakeComponentHolder(element);
    Cartography::CartoData* data = new Cartography::CartoData;
    boost::shared_ptr<System::ComponentHolder> dataHolder = System::MakeComponentHolder(data);

    CartoDataFixture()
    {
        QObject::connect(data, &Cartography::CartoData::SignalCartoDataOpened, [this] { Write("signal opened"); });
        QObject::connect(data, &Cartography::CartoData::SignalCartoDataClosed, [this] { Write("signal closed"); });
    }
    void Write(const char* what)
    {
        std::lock_guard<std::mutex> lock(logGuard);
        log.push_back(what);
    }
    std::vector<std::string> Log()
    {
        std::lock_guard<std::mutex> lock(logGuard);
        return log;
    }
};

} // namespace CartoDataTest
