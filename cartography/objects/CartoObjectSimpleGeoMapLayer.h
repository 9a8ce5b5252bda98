#pragma once

#include "core/datafiles/QueryCache.h"
#include "data/tables/address/tbl_district.h"
#include "data/tables/address/tbl_division.h"
#include "data/tables/address/tbl_territory.h"
#include "data/tables/map/tbl_larial.h"
#include "system/objects/IActiveObject.h"

#include <QCoreApplication>
#include <QString>

#include <atomic>
#include <cstdint>

namespace Cartography {

// The index parameter of an area kind without a map-object index (divisions).
struct no_index_tag
{
};

// The per-table values of the four administrative-area layers.
template <class T>
struct AreaLayerTraits;
template <>
struct AreaLayerTraits<VortData::tbl_territory>
{
    static constexpr const wchar_t* code = L"UMLRPLCS";
    static constexpr const char* caption = "tbl_territory";
    static constexpr const char* disambiguation = "CartoObjectSimpleGeoMapLayer_tbl_territory";
};
template <>
struct AreaLayerTraits<VortData::tbl_larial>
{
    static constexpr const wchar_t* code = L"UMLRLREG";
    static constexpr const char* caption = "tbl_larial";
    static constexpr const char* disambiguation = "CartoObjectSimpleGeoMapLayer_tbl_larial";
};
template <>
struct AreaLayerTraits<VortData::tbl_division>
{
    static constexpr const wchar_t* code = L"UMLRDVSN";
    static constexpr const char* caption = "tbl_division";
    static constexpr const char* disambiguation = "CartoObjectSimpleGeoMapLayer_tbl_division";
};
template <>
struct AreaLayerTraits<VortData::tbl_district>
{
    static constexpr const wchar_t* code = L"UMLRADM0";
    static constexpr const char* caption = "tbl_district";
    static constexpr const char* disambiguation = "CartoObjectSimpleGeoMapLayer_tbl_district";
};

// The row of an area map object that the index Idx gives for its map object id: UnknownId when
// the id is not known (AutoDetect), not in the index, or without an index or an open city.
// Reads through the calling thread's query cache.
template <class Idx>
std::int32_t MapOidToTableIndex(std::int32_t mapObjectId)
{
    if (mapObjectId < 1)
        return System::IActiveObject::UnknownId;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    VortData::qit_index_lookup* lookup = cache ? cache->template GetIndexLookup<Idx>() : nullptr;
    if (lookup == nullptr || !lookup->find(static_cast<std::uint32_t>(mapObjectId)))
        return System::IActiveObject::UnknownId;
    const std::uint32_t row = lookup->value();
    return row <= 2147483647u ? static_cast<std::int32_t>(row) : System::IActiveObject::UnknownId;
}

// Without an index no map object leads to a row: logs the missing index.
template <>
std::int32_t MapOidToTableIndex<no_index_tag>(std::int32_t mapObjectId);

// What an administrative-area object knows of its row of T: the row (AutoDetect until worked
// out from the map object id through Idx; UnknownId when not found), the map object id, the name
// and a second text these layers never fill. Loaded once through System::Lazy; the ids are atomic
// because readers take a known id without waiting for the load.
template <class T, class Idx>
class CartoObjectSimpleGeoMapLayer
{
public:
    CartoObjectSimpleGeoMapLayer(std::int32_t row, std::int32_t mapObject) : rowId(row), mapObjectId(mapObject) {}

    static const wchar_t* LayerCode() { return AreaLayerTraits<T>::code; }
    // The kind label in the current language (context "QObject").
    static QString Caption()
    {
        return QCoreApplication::translate("QObject", AreaLayerTraits<T>::caption, AreaLayerTraits<T>::disambiguation);
    }

    // Fills the record from the open city; commits only after the last read that can throw.
    void Load()
    {
        std::int32_t row = rowId.load();
        std::int32_t mapObject = mapObjectId.load();
        if (row == System::IActiveObject::AutoDetect)
            row = MapOidToTableIndex<Idx>(mapObject);
        QString text;
        if (row >= 1) {
            const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
            using Query = VortData::srv_map_dictionary_impl::i_query_map_oid;
            auto* query = cache ? const_cast<Query*>(cache->template GetQuery<Query, T>(&T::get_map_oid_query))
                                : nullptr;
            if (query != nullptr) {
                text = QString::fromStdWString(query->name(static_cast<std::uint32_t>(row)));
                mapObject = static_cast<std::int32_t>(query->map_oid(static_cast<std::uint32_t>(row)));
            }
        }
        name = text;
        mapObjectId.store(mapObject);
        rowId.store(row);
    }

    std::atomic<std::int32_t> rowId;
    std::atomic<std::int32_t> mapObjectId;
    QString name;
    QString secondText;
};

} // namespace Cartography
