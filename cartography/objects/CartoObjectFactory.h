#pragma once

#include "cartography/objects/ICartoObjectFactory.h"
#include "system/objects/ActiveObjectCache.h"
#include "system/objects/ActiveObjectFactory.h"
#include "system/registry/IMemoryManagment.h"

#include <QList>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Cartography {

// The map object factory ("CartoObjectFactory"): knows every map layer of the city by its layer
// code and makes the active objects of its kinds (buildings, streets, cities, roads, sights,
// points of interest, landmarks, parkings, stopping platforms, the four administrative areas and
// their aliases) from map hits, class and row ids, data records and stable strings. Objects made
// by id are shared through its cache; objects of map hits are new each time. Any thread: the
// registrations are fixed at construction, the cache has its own lock and the tables built from
// the open city (`tableKinds_`, `hashCodeGetter_`) are built once under `lazyMutex_` and dropped
// when the city closes.
class CartoObjectFactory : public System::ActiveObjectFactory<ICartoObjectFactory>,
                           public System::ActiveObjectCache,
                           public System::IMemoryManagment::LowMemoryHandler
{
    Q_OBJECT
    Q_INTERFACES(Cartography::ICartoObjectFactory)

public:
    typedef VortData::table_base* (*TableGetter)();
    // Makes an object from a row id or a map object id (with the kind's layer code); the caller
    // owns it; null when it cannot.
    typedef std::function<System::IActiveObject*(std::int32_t id, const wchar_t* layerCode)> Creator;

    // What the factory knows of one class id with a layer.
    struct KindRecord
    {
        std::wstring layerCode;
        TableGetter table = nullptr;
        Creator createById;
        Creator createByMapObject;
        bool identifiable = true;
    };

    // The map-layer table of the open city in memory: code -> (mul, add), and the rows in order.
    struct MapObjHashCodeGetter
    {
        struct Layer
        {
            std::wstring code;
            int mul = 0;
            int add = 0;
        };
        std::map<std::wstring, std::pair<int, int>> codes;
        std::vector<Layer> layers;

        // Read from the open city; empty without a city or the table.
        static boost::shared_ptr<MapObjHashCodeGetter> Build();
    };

    CartoObjectFactory();
    ~CartoObjectFactory() override;

    void Register() override;
    void Initialize() override;
    void Deinitialize() override;

    // Factory operations.
    const TypeTable& GetTypes() const override { return types_; }
    bool IsTableOwner(const VortData::table_base* table) const override;
    System::IActiveObjectPtr CreateObject(const System::ActiveObjectType& type, const std::int32_t& id) override;
    System::IActiveObjectPtr CreateFromStableString(const QString& text) override;
    System::IActiveObjectPtr CreateFromRecord(const System::DataRecordRef& record) override;
    ObjectList ListObjects(const System::ActiveObjectType&) override { return {}; }
    ObjectList GetObjectsAt(const System::SpatialRect& rect, std::int32_t maxCount,
                            const System::ActiveObjectType& type) override;
    // Drops repeated buildings and objects (with `dropRepeated`) and splits the list into the
    // address group and the untyped group; buildings without a map object are dropped too.
    ObjectList GroupObjects(ObjectList& objects, bool dropRepeated) override;
    // The same, keeping buildings without a map object when `mapObjectsOnly` is false.
    ObjectList GroupObjects(ObjectList& objects, bool dropRepeated, bool mapObjectsOnly);
    // Sights only: keeps the ids whose sight's centre lies strictly within `radius` of `point`.
    bool FilterByDistance(const System::ActiveObjectType& type, QList<std::int32_t>& ids,
                          const System::MapPoint& point, std::int32_t radius) override;
    void FillSortKeys(System::ActiveObjectType, QList<System::ObjectSortRecord>&, void*) override {}
    VortData::table_base* GetTableOfClass(int classId) override;

    // Map operations.
    System::IActiveObjectPtr MakeMapObject(const IdentifiedMapObject& hit,
                                           const boost::shared_ptr<System::ISpatialObject>& presentation) override;
    System::IActiveObjectPtr FindLinkedObject(const IdentifiedMapObject& hit) override;
    bool IsObjectLayer(int layer) override;
    int GetTypeByLayerCode(const wchar_t* code) const override;
    const wchar_t* GetLayerCodeOfType(int type) const override;
    int GetMapObjHashCode(const wchar_t* code, int id) override;
    std::wstring GetLayerCodeByIndex(int index) override;
    QSet<uint> GetLayerHandles() override;

    // Cache steps: constructors only, nothing is read from the city.
    System::IActiveObject* MakeObject(const System::ActiveObjectType& type, const std::int32_t& key) override;
    std::int32_t GetKey(const System::IActiveObject& object) const override;

    bool OnLowMemory(int level) override;

public slots:
    // Forgets every object and drops the tables built from the closing city.
    void OnDataFileAboutToClose();

private:
    void RegisterLayers();
    template <class O, class NameT, class GeoT>
    void AddHybridLayer();
    template <class O, class T>
    void AddSingleLayer();
    // One layer: its geometry kind (or only kind) with its map-object creator, then its object
    // kind with its table and row creator.
    void AddLayer(const std::wstring& code, int geometryType, TableGetter geometryTable, const Creator& byMapObject,
                  int objectType, TableGetter objectTable, const Creator& byRow, TableGetter objectGetter);
    void AddAlias(int type, const Creator& creator);
    // The record of the layer handle's kind; null for an unknown layer or without a resolver.
    const KindRecord* RecordOfLayer(int layer) const;
    std::shared_ptr<const std::map<const VortData::table_base*, int>> TableKinds();
    boost::shared_ptr<MapObjHashCodeGetter> HashCodeGetter();
    void AddLowMemoryHandler();

    std::set<int> servedTypes_;
    TypeTable types_;
    std::map<int, TableGetter> tableGetters_;
    std::map<int, KindRecord> kinds_;
    std::map<std::wstring, int> layerKinds_;
    std::map<int, Creator> aliasCreators_;
    // Geometry kinds: the map object id of a geometry row, read outside the cache's lock.
    std::map<int, std::int32_t (*)(std::int32_t)> geometryRows_;

    std::mutex lazyMutex_;                                                        // guards the two below
    std::shared_ptr<const std::map<const VortData::table_base*, int>> tableKinds_;
    boost::shared_ptr<MapObjHashCodeGetter> hashCodeGetter_;
};

} // namespace Cartography
