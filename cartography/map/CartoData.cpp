#include "cartography/map/CartoData.h"

#include "carto/layers/LayerProxies.h"
#include "carto/qt/QtSystem.h"
#include "carto/view/Carto.h"
#include "core/common/IDataFile.h"
#include "core/common/IMapElement.h"
#include "data/container/vort_data_file.h"
#include "engine/io/IReadFile.h"
#include "engine/style/MapFolder.h"
#include "engine/style/MapVersion.h"
#include "system/logging/Logger.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QThread>

#include <boost/intrusive_ptr.hpp>
#include <boost/make_shared.hpp>

#include <climits>
#include <cmath>

namespace Cartography {

namespace {

boost::shared_ptr<Core::IDataFile> FirstDataFile()
{
    const auto files = ResolveList<Core::IDataFile>(std::string(), 1);
    return files.empty() ? boost::shared_ptr<Core::IDataFile>() : files.front();
}

using ReadFilePtr = boost::intrusive_ptr<tme::tml::IReadFile>;

// The data file's map block through `open`; null when it cannot be reached (a file without the
// block throws from the opener).
ReadFilePtr OpenBlock(Core::IDataFile& dataFile, tme::tml::IReadFile* (Core::IDataFile::*open)())
{
    try {
        return ReadFilePtr((dataFile.*open)(), false);
    } catch (const std::exception& error) {
        QZ_LOG(1, "LoadedMap", QStringLiteral("The map block does not open: %1").arg(QString::fromUtf8(error.what())));
        return ReadFilePtr();
    }
}

// The map version of the data file's version block; empty when the file has none.
boost::shared_ptr<MapDataVersion::IMapVersion> MapVersionOf(Core::IDataFile& dataFile)
{
    const ReadFilePtr block(dataFile.OpenMapVersionFile(), false);
    return block ? dataFile.GetMapVersion() : boost::shared_ptr<MapDataVersion::IMapVersion>();
}

bool IsInvalidPoint(const System::MapPoint& p)
{
    return p.x == INT_MAX && p.y == INT_MAX && p.z == 0;
}

bool Inside(const System::MapPoint& p, std::int32_t minX, std::int32_t minY, std::int32_t maxX, std::int32_t maxY)
{
    return minX <= p.x && p.x <= maxX && minY <= p.y && p.y <= maxY;
}

template <class F>
void ForEachMapElement(F call)
{
    const auto elements = ResolveList<IMapElement>();
    for (const auto& element : elements)
        call(*element);
}

} // namespace

CartoData::CartoData() : QZComponentBase("CartoData") {}

CartoData::~CartoData() = default;

void CartoData::Initialize()
{
    if (const auto dataFile = FirstDataFile())
        if (auto* object = dynamic_cast<QObject*>(dataFile.get()))
            if (object->metaObject()->indexOfSignal("SignalDataFileChanged()") >= 0)
                connect(object, SIGNAL(SignalDataFileChanged()), this, SLOT(OnDataFileChanged()));
    // The handler table belongs to the GUI thread; a first resolution from a job posts the step.
    if (QThread::currentThread() == thread())
        AddLowMemoryHandler();
    else
        QMetaObject::invokeMethod(this, [this] { AddLowMemoryHandler(); }, Qt::QueuedConnection);
}

void CartoData::AddLowMemoryHandler()
{
    System::IMemoryManagment::GetLowMemoryHandlers()[1].insert(this);
}

void CartoData::Deinitialize()
{
    System::IMemoryManagment::GetLowMemoryHandlers()[1].erase(this);
    QZComponentBase::Deinitialize();
}

void CartoData::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<ICartoData>(this);
    System::ComponentPrivate::RegisterInterface<ICartoDataRaw>(this);
    System::ComponentPrivate::RegisterInterface<Core::IDataLoaderOnCityOpen>(this);
    System::ComponentPrivate::RegisterInterface<CartoData>(this);
}

boost::shared_ptr<CartoData::LoadedMapData> CartoData::OpenMap()
{
    boost::shared_ptr<LoadedMapData> opened;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (map_)
            return map_;
        const auto dataFile = FirstDataFile();
        if (!dataFile)
            return opened;
        auto loaded = boost::make_shared<LoadedMapData>();
        loaded->mappedFile = dataFile->GetMemoryMappedDataFile();
        ReadFilePtr file = OpenBlock(*dataFile, &Core::IDataFile::OpenMapBlockMemoryFile);
        if (!file) {
            QZ_LOG(1, "LoadedMap", QStringLiteral("Error: failed to map carto file to memory, try to load it!"));
            file = OpenBlock(*dataFile, &Core::IDataFile::OpenMapBlockFile);
            if (!file)
                return opened;
        }
        loaded->source.path = dataFile->GetExistingDataFilePath();
        loaded->source.mappedFile = loaded->mappedFile;
        const auto version = MapVersionOf(*dataFile);
        if (!version)
            QZ_LOG(1, "LoadedMap", QStringLiteral("Old map without map version"));
        loaded->carto = boost::make_shared<Carto::Carto>(file.get(), boost::make_shared<Carto::QtSystem>(), version);
        map_ = loaded;
        opened = loaded;
    }
    NotifyOpened();
    return opened;
}

void CartoData::NotifyOpened()
{
    emit SignalCartoDataOpened();
    // Map elements live on the GUI thread: an opening job hands their notice over.
    if (QThread::currentThread() == thread())
        ForEachMapElement([](IMapElement& element) { element.OnMapDataOpened(); });
    else
        QMetaObject::invokeMethod(
            this, [] { ForEachMapElement([](IMapElement& element) { element.OnMapDataOpened(); }); },
            Qt::QueuedConnection);
}

void CartoData::OnDataFileChanged()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!map_)
            return;
        map_.reset();
    }
    ForEachMapElement([](IMapElement& element) { element.OnMapDataClosed(); });
    emit SignalCartoDataClosed();
}

bool CartoData::IsOpened()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return bool(map_);
}

MapBounds CartoData::GetMapBounds()
{
    const auto carto = GetCarto();
    if (!carto)
        return {};
    const Carto::Box<int> box = carto->bounds();
    return {box.x1, box.y1, box.x2, box.y2};
}

Core::GeoPoint CartoData::MapToGeo(const System::MapPoint& point)
{
    const auto transformation = Resolve<Core::ICoordinateTransformationGeo>();
    Core::GeoPoint geo;
    if (transformation && transformation->LocalToGeo(Core::MapPoint{point.x, point.y, point.z}, geo))
        return geo;
    return NanGeoPoint();
}

System::MapPoint CartoData::GeoToMap(const Core::GeoPoint& point)
{
    if (std::isnan(point.longitude) || std::isnan(point.latitude))
        return {};
    const auto transformation = Resolve<Core::ICoordinateTransformationGeo>();
    Core::MapPoint local{INT_MAX, INT_MAX, 0};
    if (!transformation || !transformation->GeoToLocal(point, local))
        return {};
    return {local.x, local.y, local.z};
}

bool CartoData::ContainsPoint(const System::MapPoint& point)
{
    if (IsInvalidPoint(point))
        return false;
    if (const auto dataFile = FirstDataFile())
        if (dataFile->HasProjectBoundingBox())
            if (const auto box = dataFile->GetProjectBoundingBox()) {
                const std::int32_t* v = box->values; // min x, max x, min y, max y
                if (v[0] != 0 || v[1] != 0 || v[2] != 0 || v[3] != 0)
                    return Inside(point, v[0], v[2], v[1], v[3]);
            }
    const MapBounds bounds = GetMapBounds();
    return Inside(point, bounds.minX, bounds.minY, bounds.maxX, bounds.maxY);
}

MapSourceFile CartoData::GetMapSourceFile()
{
    const auto map = OpenMap();
    return map ? map->source : MapSourceFile();
}

bool CartoData::FileExists(const boost::shared_ptr<Map::IO::IFolder>& folder, const std::string& name)
{
    if (!folder)
        return false;
    try {
        return bool(folder->open_file(name));
    } catch (const std::exception&) {
        return false;
    }
}

boost::shared_ptr<Map::IO::IFolder> CartoData::GetFolder(const QString& name)
{
    const MapSourceFile source = GetMapSourceFile();
    boost::shared_ptr<Map::IO::IFolder> folder;
    if (!source.path.isNull() && QFileInfo::exists(source.path)) {
        const QString path =
            QDir::toNativeSeparators(QFileInfo(source.path).absoluteDir().absolutePath() + QLatin1Char('/') + name);
        if (QFileInfo(path).isDir())
            folder = Map::IO::create_disk_folder(path.toStdWString());
    }
    if (!folder && source.mappedFile)
        if (const auto file = source.mappedFile->GetDataFile())
            folder = Map::IO::create_block_folder(file->map3d_style_block());
    return folder;
}

bool CartoData::ReadStyleFile(const std::string& name, std::vector<char>& buffer)
{
    boost::shared_ptr<Map::IO::IFolder> folder;
    try {
        folder = GetFolder(QStringLiteral("map3d_style"));
    } catch (const std::exception& error) {
        // A city without a style library reads no style file.
        QZ_LOG(1, "ReadStyleFile", QString::fromUtf8(error.what()));
        return false;
    }
    if (!folder)
        return false;
    try {
        const auto file = folder->open_file(name);
        if (!file)
            return false;
        std::vector<char> bytes(file->size(), '\0');
        if (file->read(bytes.data(), std::uint32_t(bytes.size())) != bytes.size())
            return false;
        buffer.swap(bytes);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

boost::shared_ptr<Carto::Carto> CartoData::GetCarto()
{
    const auto map = OpenMap();
    return map ? map->carto : boost::shared_ptr<Carto::Carto>();
}

boost::shared_ptr<Carto::ILayerProxy> CartoData::GetRoadLayer()
{
    const auto carto = GetCarto();
    return carto ? carto->layer_by_name(L"UMLRROAD") : boost::shared_ptr<Carto::ILayerProxy>();
}

bool CartoData::NeedLoad()
{
    if (IsOpened())
        return false;
    const auto dataFile = FirstDataFile();
    const auto version = dataFile ? MapVersionOf(*dataFile) : nullptr;
    return version && version->format_major() == 1;
}

void CartoData::Load()
{
    OpenMap();
}

bool CartoData::OnLowMemory(int)
{
    if (!IsOpened())
        return false;
    if (const auto carto = GetCarto())
        carto->refresh_data();
    return true;
}

} // namespace Cartography
