#include "cartography/objects/CartoMapObjects.h"

#include "cartography/objects/ICartoObjectFactory.h"
#include "core/datafiles/QueryCache.h"
#include "data/query/qit_index_lookup.h"
#include "data/tables/index/idx_map_to_addrelem.h"
#include "data/tables/index/idx_map_to_city.h"
#include "data/tables/index/idx_map_to_sight.h"
#include "data/tables/index/idx_map_to_street.h"
#include "data/tables/transport/tbl_ctr_station.h"

namespace Cartography {

namespace {

// The first row that the index Idx lists for a map object; UnknownId when none.
template <class Idx>
std::int32_t FirstRowOfMapObject(std::int32_t mapObjectId)
{
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::qit_index_lookup* lookup = cache ? cache->GetIndexLookup<Idx>() : nullptr;
    if (lookup == nullptr || mapObjectId < 1 || !lookup->find(static_cast<std::uint32_t>(mapObjectId)))
        return System::IActiveObject::UnknownId;
    return lookup->value() <= 2147483647u ? static_cast<std::int32_t>(lookup->value()) : 0;
}

// A map object id read from a table: 0 (none) and ids beyond 32 bits count as unknown.
std::int32_t MapObjectOrUnknown(std::uint32_t id)
{
    return id != 0 && id <= 2147483647u ? static_cast<std::int32_t>(id) : std::int32_t(System::IActiveObject::UnknownId);
}

} // namespace

std::int32_t CityTexts::RowOfMapObject(std::int32_t mapObjectId)
{
    return FirstRowOfMapObject<VortData::idx_map_to_city>(mapObjectId);
}

QString CityTexts::Caption(std::int32_t row)
{
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_city::i_query_city* query = cache && row > 0 ? cache->GetCityQuery() : nullptr;
    return query ? QString::fromStdWString(query->name(std::uint32_t(row))) : QString();
}

std::int32_t CityTexts::MapObjectOfRow(std::int32_t row)
{
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_city::i_query_city* query = cache && row > 0 ? cache->GetCityQuery() : nullptr;
    return query ? MapObjectOrUnknown(query->map_oid(std::uint32_t(row))) : System::IActiveObject::AutoDetect;
}

std::int32_t StreetTexts::RowOfMapObject(std::int32_t mapObjectId)
{
    return FirstRowOfMapObject<VortData::idx_map_to_street>(mapObjectId);
}

QString StreetTexts::Caption(std::int32_t row)
{
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_street::i_query_street_name* query = cache && row > 0 ? cache->GetStreetNameQuery() : nullptr;
    return query ? QString::fromStdWString(query->street_name(std::uint32_t(row)).name) : QString();
}

std::int32_t AddressTexts::RowOfMapObject(std::int32_t mapObjectId)
{
    return FirstRowOfMapObject<VortData::idx_map_to_addrelem>(mapObjectId);
}

std::int32_t AddressTexts::MapObjectOfRow(std::int32_t row)
{
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    using Query = VortData::tbl_address_elem::i_query_mapoid_only;
    auto* query = cache && row > 0 ? const_cast<Query*>(cache->GetQuery<Query, VortData::tbl_address_elem>(
                                         &VortData::tbl_address_elem::get_mapoid_only_query))
                                   : nullptr;
    return query ? MapObjectOrUnknown(query->map_oid(std::uint32_t(row))) : System::IActiveObject::AutoDetect;
}

QString AddressTexts::Description(std::int32_t row)
{
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_address_elem::i_query_address* query = cache && row > 0 ? cache->GetAddressQuery() : nullptr;
    const std::unique_ptr<VortData::tbl_address_elem::address_entry> entry =
        query ? query->address(std::uint32_t(row)) : nullptr;
    if (!entry)
        return QString();
    QStringList parts;
    for (const std::wstring& part : {entry->name, entry->building})
        if (!part.empty())
            parts << QString::fromStdWString(part);
    return parts.join(QStringLiteral(", "));
}

std::int32_t SightTexts::RowOfMapObject(std::int32_t mapObjectId)
{
    return FirstRowOfMapObject<VortData::idx_map_to_sight>(mapObjectId);
}

std::int32_t SightTexts::MapObjectOfRow(std::int32_t row)
{
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_sight::i_query_sight* query = cache && row > 0 ? cache->GetSightQuery() : nullptr;
    if (query == nullptr || !query->set_row(std::uint32_t(row)))
        return System::IActiveObject::AutoDetect;
    return MapObjectOrUnknown(query->map_oid());
}

QString SightTexts::Caption(std::int32_t row)
{
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_sight::i_query_sight* query = cache && row > 0 ? cache->GetSightQuery() : nullptr;
    if (query == nullptr || !query->set_row(std::uint32_t(row)) || query->name() == nullptr)
        return QString();
    return QString::fromWCharArray(query->name());
}

std::int32_t StopTexts::MapObjectOfRow(std::int32_t row)
{
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_ctr_st_stop::i_query_info* query = cache && row > 0 ? cache->GetStStopInfoQuery() : nullptr;
    return query ? MapObjectOrUnknown(query->get_oid(std::uint32_t(row))) : System::IActiveObject::AutoDetect;
}

QString StopTexts::Caption(std::int32_t row)
{
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::tbl_ctr_st_stop::i_query_info* stops = cache && row > 0 ? cache->GetStStopInfoQuery() : nullptr;
    VortData::tbl_ctr_station::i_query_station* stations = stops ? cache->GetStationQuery() : nullptr;
    const wchar_t* name = stations ? stations->get_name(stops->get_station(std::uint32_t(row))) : nullptr;
    QString text = name ? QString::fromWCharArray(name) : QString();
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

CartoObjectStoppingPlatform::CartoObjectStoppingPlatform(std::int32_t mapObjectId, const wchar_t* layerCode)
    : CartoObjectThin(System::IActiveObject::AutoDetect, mapObjectId)
{
    if (const boost::shared_ptr<ICartoObjectFactory> factory = Resolve<ICartoObjectFactory>())
        hashCode_ = factory->GetMapObjHashCode(layerCode, mapObjectId);
}

std::int32_t CartoObjectStoppingPlatform::GetRowId() const
{
    const std::int32_t row = CartoObjectThin::GetRowId();
    if (row != System::IActiveObject::UnknownId || GetRowIdAsMade() != System::IActiveObject::AutoDetect)
        return row;
    // Made from a map hit: the platform's row is found by its hash code.
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::qit_index_lookup* lookup = cache ? cache->GetMaphashToStStopLookup() : nullptr;
    if (lookup == nullptr || !lookup->find(static_cast<std::uint32_t>(hashCode_)) || lookup->value() > 2147483647u)
        return row;
    return static_cast<std::int32_t>(lookup->value());
}

} // namespace Cartography
