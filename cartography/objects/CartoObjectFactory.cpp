#include "cartography/objects/CartoObjectFactory.h"

#include "cartography/objects/CartoMapObjects.h"
#include "cartography/objects/TableAccess.h"
#include "core/common/IE3DLayers.h"
#include "core/datafiles/QueryCache.h"
#include "data/tables/map/tbl_map_layer.h"
#include "data/tables/map/tbl_map_to_object.h"
#include "system/objects/StableString.h"

#include <QMetaObject>

#include <boost/make_shared.hpp>
#include <QThread>

#include <climits>

namespace Cartography {

namespace {

// The map geometry row being made on this thread: its map object id, read before the cache's
// lock is taken.
thread_local const std::int32_t* t_pendingGeometryMapObject = nullptr;

// The record of a unique id in the open city; false when it has none within 32-bit rows.
bool RecordOfUid(quint64 uid, System::DataRecordRef& out)
{
    const VortData::record_ref record = Core::QueryCache::GetRecordRefByUid(uid);
    if (record.row > 2147483647u)
        return false;
    out.row = static_cast<std::int32_t>(record.row);
    out.table = record.table;
    return true;
}

struct PendingGeometryMapObject
{
    explicit PendingGeometryMapObject(const std::int32_t* id) { t_pendingGeometryMapObject = id; }
    ~PendingGeometryMapObject() { t_pendingGeometryMapObject = nullptr; }
};

} // namespace

CartoObjectFactory::CartoObjectFactory() : ActiveObjectFactory("CartoObjectFactory")
{
    RegisterLayers();
}

CartoObjectFactory::~CartoObjectFactory() = default;

void CartoObjectFactory::Register()
{
    ActiveObjectFactory::Register();
    System::ComponentPrivate::RegisterInterface<ICartoObjectFactory>(this);
    System::ComponentPrivate::RegisterInterface<CartoObjectFactory>(this);
}

void CartoObjectFactory::Initialize()
{
    Refresh(servedTypes_);
    // Released objects of these kinds are deleted at once.
    const char* const unkept[] = {"inf:address_elem", "inf:road_name", "inf:larial", "inf:landmark",
                                  "inf:parking",      "inf:sight",     "inf:poi",    "inf:street",
                                  "inf:district",     "inf:division",  "inf:territory", "inf:ctr_st_stop"};
    for (const char* kind : unkept)
        Insert(System::GetActiveObjectClassId(kind), INT_MIN);
    if (const boost::shared_ptr<Core::IDataFile> dataFile = Resolve<Core::IDataFile>())
        if (auto* object = dynamic_cast<QObject*>(dataFile.get()))
            if (object->metaObject()->indexOfSignal("SignalDataFileAboutToClose()") >= 0)
                connect(object, SIGNAL(SignalDataFileAboutToClose()), this, SLOT(OnDataFileAboutToClose()));
    // The handler table belongs to the GUI thread; a first resolution from a job posts the step.
    if (QThread::currentThread() == thread())
        AddLowMemoryHandler();
    else
        QMetaObject::invokeMethod(this, [this] { AddLowMemoryHandler(); }, Qt::QueuedConnection);
}

void CartoObjectFactory::AddLowMemoryHandler()
{
    System::IMemoryManagment::GetLowMemoryHandlers()[1].insert(this);
}

void CartoObjectFactory::Deinitialize()
{
    System::IMemoryManagment::GetLowMemoryHandlers()[1].erase(this);
}

bool CartoObjectFactory::IsTableOwner(const VortData::table_base* table) const
{
    if (table == nullptr)
        return false;
    for (const auto& getter : tableGetters_)
        if (getter.second() == table)
            return true;
    return false;
}

VortData::table_base* CartoObjectFactory::GetTableOfClass(int classId)
{
    const auto found = tableGetters_.find(classId);
    return found != tableGetters_.end() ? found->second() : nullptr;
}

System::IActiveObjectPtr CartoObjectFactory::CreateObject(const System::ActiveObjectType& type, const std::int32_t& id)
{
    const auto geometry = geometryRows_.find(type);
    if (geometry == geometryRows_.end())
        return Get(type, id);
    const std::int32_t mapObjectId = geometry->second(id);
    const PendingGeometryMapObject pending(&mapObjectId);
    return Get(type, id);
}

System::IActiveObject* CartoObjectFactory::MakeObject(const System::ActiveObjectType& type, const std::int32_t& key)
{
    const auto alias = aliasCreators_.find(type);
    if (alias != aliasCreators_.end())
        return alias->second ? alias->second(key, nullptr) : nullptr;
    const auto kind = kinds_.find(type);
    if (kind == kinds_.end() || !kind->second.createById)
        return nullptr;
    if (geometryRows_.count(type) != 0) {
        const std::int32_t mapObjectId = t_pendingGeometryMapObject ? *t_pendingGeometryMapObject : 0;
        return kind->second.createById(mapObjectId, kind->second.layerCode.c_str());
    }
    return kind->second.createById(key, kind->second.layerCode.c_str());
}

std::int32_t CartoObjectFactory::GetKey(const System::IActiveObject& object) const
{
    // A map object returns under the row it was made with (a building made from a map hit under
    // AutoDetect): working out its row would read the city under the cache's lock.
    if (const auto* mapObject = dynamic_cast<const CartoObjectBase*>(&object))
        return mapObject->GetRowIdAsMade();
    return object.GetId();
}

System::IActiveObjectPtr CartoObjectFactory::CreateFromStableString(const QString& text)
{
    QString rest = text;
    const QString kind = System::TakeStableStringField(rest);
    const int type = System::GetActiveObjectClassId(kind.toLatin1().toStdString(), true);
    if (kinds_.count(type) == 0)
        return {};
    bool ok = false;
    const quint64 uid = System::TakeStableStringField(rest).toULongLong(&ok);
    if (!ok || uid == 0)
        return {};
    System::DataRecordRef ref;
    return RecordOfUid(uid, ref) ? CreateFromRecord(ref) : System::IActiveObjectPtr();
}

System::IActiveObjectPtr CartoObjectFactory::CreateFromRecord(const System::DataRecordRef& record)
{
    if (record.row == 0 || record.table == nullptr)
        return {};
    const auto kinds = TableKinds();
    const auto found = kinds->find(record.table);
    if (found == kinds->end())
        return {};
    return CreateObject(found->second, record.row);
}

std::shared_ptr<const std::map<const VortData::table_base*, int>> CartoObjectFactory::TableKinds()
{
    std::lock_guard<std::mutex> lock(lazyMutex_);
    if (tableKinds_)
        return tableKinds_;
    auto built = std::make_shared<std::map<const VortData::table_base*, int>>();
    for (const auto& kind : kinds_)
        if (kind.second.table != nullptr)
            if (const VortData::table_base* table = kind.second.table())
                built->emplace(table, kind.first);
    // Nothing is kept while no city is open: the next city builds it.
    if (!built->empty())
        tableKinds_ = built;
    return built;
}

boost::shared_ptr<CartoObjectFactory::MapObjHashCodeGetter> CartoObjectFactory::MapObjHashCodeGetter::Build()
{
    auto getter = boost::make_shared<MapObjHashCodeGetter>();
    const auto* table = static_cast<const VortData::tbl_map_layer*>(StaticTable<VortData::tbl_map_layer>());
    if (table == nullptr)
        return getter;
    const std::unique_ptr<VortData::tbl_map_layer::i_query_map_layer> query = table->get_query_map_layer();
    const std::uint32_t rows = table->row_count();
    getter->layers.reserve(rows);
    for (std::uint32_t row = 1; row <= rows; ++row) {
        const wchar_t* code = query->get_code(row);
        Layer layer{code != nullptr ? std::wstring(code) : std::wstring(), query->get_mul(row), query->get_add(row)};
        getter->codes.emplace(layer.code, std::make_pair(layer.mul, layer.add));
        getter->layers.push_back(layer);
    }
    return getter;
}

boost::shared_ptr<CartoObjectFactory::MapObjHashCodeGetter> CartoObjectFactory::HashCodeGetter()
{
    std::lock_guard<std::mutex> lock(lazyMutex_);
    if (hashCodeGetter_)
        return hashCodeGetter_;
    const boost::shared_ptr<MapObjHashCodeGetter> built = MapObjHashCodeGetter::Build();
    // Nothing is kept while no city is open: the next city builds it.
    if (!built->layers.empty())
        hashCodeGetter_ = built;
    return built;
}

int CartoObjectFactory::GetMapObjHashCode(const wchar_t* code, int id)
{
    if (code == nullptr)
        return 0;
    const boost::shared_ptr<MapObjHashCodeGetter> getter = HashCodeGetter();
    const auto found = getter->codes.find(code);
    if (found == getter->codes.end())
        return 0;
    // Wraps around 32 bits, as the map data's hash codes do.
    return static_cast<int>(VortData::tbl_map_layer::hash_code(static_cast<std::uint32_t>(id), found->second.first,
                                                                found->second.second));
}

std::wstring CartoObjectFactory::GetLayerCodeByIndex(int index)
{
    const boost::shared_ptr<MapObjHashCodeGetter> getter = HashCodeGetter();
    if (index < 1 || std::size_t(index) > getter->layers.size())
        return std::wstring();
    return getter->layers[std::size_t(index) - 1].code;
}

int CartoObjectFactory::GetTypeByLayerCode(const wchar_t* code) const
{
    if (code == nullptr)
        return System::IActiveObject::UnknownType;
    const auto found = layerKinds_.find(code);
    return found != layerKinds_.end() ? found->second : int(System::IActiveObject::UnknownType);
}

const wchar_t* CartoObjectFactory::GetLayerCodeOfType(int type) const
{
    const auto found = kinds_.find(type);
    return found != kinds_.end() ? found->second.layerCode.c_str() : nullptr;
}

const CartoObjectFactory::KindRecord* CartoObjectFactory::RecordOfLayer(int layer) const
{
    const boost::shared_ptr<IE3DLayersResolver> resolver = Resolve<IE3DLayersResolver>();
    if (!resolver)
        return nullptr;
    const auto code = layerKinds_.find(resolver->GetLayerCode(layer));
    if (code == layerKinds_.end())
        return nullptr;
    const auto kind = kinds_.find(code->second);
    return kind != kinds_.end() ? &kind->second : nullptr;
}

System::IActiveObjectPtr CartoObjectFactory::MakeMapObject(const IdentifiedMapObject& hit,
                                                           const boost::shared_ptr<System::ISpatialObject>& presentation)
{
    const KindRecord* record = RecordOfLayer(hit.layer);
    if (record == nullptr || !record->createByMapObject)
        return {};
    System::IActiveObjectPtr object(record->createByMapObject(hit.id, record->layerCode.c_str()));
    if (auto* mapObject = dynamic_cast<CartoObjectBase*>(object.get()))
        mapObject->SetMapPresentation(presentation);
    return object;
}

System::IActiveObjectPtr CartoObjectFactory::FindLinkedObject(const IdentifiedMapObject& hit)
{
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_map_to_object::i_query_map_to_object* query = cache ? cache->GetMapToObjectQuery() : nullptr;
    if (query == nullptr || hit.id < 0)
        return {};
    for (bool found = query->select(static_cast<std::uint32_t>(hit.id)); found; found = query->next()) {
        if (query->get_map_layer_id() != static_cast<std::uint32_t>(hit.layer))
            continue;
        const std::int64_t low = static_cast<std::int32_t>(query->get_dir_object_pk());
        const quint64 uid = (quint64(query->get_dir_object_gtk()) << 32) | quint64(low);
        System::DataRecordRef ref;
        return RecordOfUid(uid, ref) ? System::CreateActiveObjectFromRecord(ref) : System::IActiveObjectPtr();
    }
    return {};
}

bool CartoObjectFactory::IsObjectLayer(int layer)
{
    const KindRecord* record = RecordOfLayer(layer);
    return record != nullptr && record->identifiable;
}

QSet<uint> CartoObjectFactory::GetLayerHandles()
{
    QSet<uint> handles;
    const boost::shared_ptr<IE3DLayersResolver> resolver = Resolve<IE3DLayersResolver>();
    if (!resolver)
        return handles;
    handles.reserve(int(kinds_.size()));
    for (const auto& kind : kinds_)
        handles.insert(static_cast<uint>(resolver->GetLayerHandle(kind.second.layerCode)));
    return handles;
}

void CartoObjectFactory::OnDataFileAboutToClose()
{
    {
        std::lock_guard<std::mutex> lock(lazyMutex_);
        tableKinds_.reset();
        hashCodeGetter_.reset();
    }
    Purge();
}

bool CartoObjectFactory::OnLowMemory(int level)
{
    return level == 1 && Clear();
}

} // namespace Cartography
