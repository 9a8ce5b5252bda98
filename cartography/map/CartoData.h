#pragma once

#include "core/common/ICartoData.h"
#include "core/common/IDataLoaderOnCityOpen.h"
#include "system/registry/IMemoryManagment.h"
#include "system/registry/QZComponentBase.h"

#include <QString>

#include <boost/shared_ptr.hpp>

#include <mutex>

namespace Cartography {

// The city map component "CartoData": opens the map blocks of the open city data file into a
// map view engine, on demand or from the city-opening job, holds it while the city stays open
// and drops it when the data file changes. Opening may run on a pool thread: one thread builds
// the engine, the others wait and share it; the opened signal comes from the opening thread,
// map elements are told on the GUI thread. Closing, the low-memory handler and the slot run on
// the GUI thread.
class CartoData : public System::QZComponentBase,
                  public ICartoData,
                  public ICartoDataRaw,
                  public Core::IDataLoaderOnCityOpen,
                  public System::IMemoryManagment::LowMemoryHandler
{
    Q_OBJECT

public:
    // The opened map: the data file's mapping, the engine reading from it, and its source.
    struct LoadedMapData
    {
        boost::shared_ptr<Core::IMemoryMappedDataFile> mappedFile;
        boost::shared_ptr<Carto::Carto> carto;
        MapSourceFile source;
    };

    CartoData();
    ~CartoData() override;

    void Initialize() override;
    void Deinitialize() override;
    void Register() override;

    // ICartoData
    bool IsOpened() override;
    MapBounds GetMapBounds() override;
    Core::GeoPoint MapToGeo(const System::MapPoint& point) override;
    System::MapPoint GeoToMap(const Core::GeoPoint& point) override;
    bool ContainsPoint(const System::MapPoint& point) override;
    MapSourceFile GetMapSourceFile() override;
    bool FileExists(const boost::shared_ptr<Map::IO::IFolder>& folder, const std::string& name) override;
    bool ReadStyleFile(const std::string& name, std::vector<char>& buffer) override;

    // ICartoDataRaw
    boost::shared_ptr<Carto::Carto> GetCarto() override;
    boost::shared_ptr<Carto::ILayerProxy> GetRoadLayer() override;

    // Core::IDataLoaderOnCityOpen: only maps of format major version 1 open ahead.
    bool NeedLoad() override;
    void Load() override;

    // LowMemoryHandler (level 1): lets a held engine give back what it can; false when closed.
    bool OnLowMemory(int level) override;

    // The city's folder `name`: the directory of that name beside the data file, else the
    // style library packed in the data file; empty when neither exists. Opens. Throws the
    // container's "unavailable part requested: " error when the data file has no style block.
    virtual boost::shared_ptr<Map::IO::IFolder> GetFolder(const QString& name);

signals:
    void SignalCartoDataClosed();
    void SignalCartoDataOpened();

public slots:
    void OnDataFileChanged();

private:
    // The held map, opened now when none is held; empty when the map cannot be opened.
    // Engine errors pass to the caller with nothing stored.
    boost::shared_ptr<LoadedMapData> OpenMap();
    void AddLowMemoryHandler();
    void NotifyOpened();

    std::mutex mutex_;                      // guards map_, serialises opening and dropping
    boost::shared_ptr<LoadedMapData> map_;  // guarded by mutex_
};

} // namespace Cartography
