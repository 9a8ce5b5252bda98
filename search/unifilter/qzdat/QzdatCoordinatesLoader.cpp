#include "search/unifilter/qzdat/QzdatCoordinatesLoader.h"

#include "data/container/database.h"
#include "data/tables/address/tbl_address_elem.h"
#include "data/tables/transport/tbl_ctr_st_stop.h"
#include "search/unifilter/qzdat/ICartoProxy.h"
#include "search/unifilter/qzdat/PositionList.h"
#include "search/unifilter/qzdat/QzdatDatabaseWrapper.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace UniFilter {
namespace Qzdat {

class CoordinatesDataCursor final : public IDataCursor<IntPoint*>
{
public:
    CoordinatesDataCursor(const boost::shared_ptr<QzdatDatabaseWrapper>& wrapper,
                          const boost::shared_ptr<ICartoProxy>& carto, const std::vector<Entity*>& entities);

    IntPoint* Value() override { return value; }
    int Index() const override { return positions.Current().index; }
    bool Next() override;

private:
    bool PointOf(std::uint32_t table, std::uint32_t row);
    bool StationPoint(std::uint32_t station);

    const boost::shared_ptr<QzdatDatabaseWrapper> wrapper;
    const boost::shared_ptr<ICartoProxy> carto;
    std::unique_ptr<VortData::tbl_address_elem::i_query_addresses> addresses;
    std::unique_ptr<VortData::tbl_address_elem::i_query_mapoid> mapoid;
    std::unique_ptr<VortData::tbl_ctr_st_stop::i_query_info> stops;
    int address_table = -1;
    IntPoint* value = nullptr;
    IntPoint point;
    PositionList positions;
};

CoordinatesDataCursor::CoordinatesDataCursor(const boost::shared_ptr<QzdatDatabaseWrapper>& wrapper,
                                             const boost::shared_ptr<ICartoProxy>& carto,
                                             const std::vector<Entity*>& entities)
    : wrapper(wrapper), carto(carto), positions(entities.size())
{
    VortData::database* database = wrapper->GetDatabase();
    if (database == nullptr)
        return;
    if (auto* table = database->get_table<VortData::tbl_address_elem>()) {
        if (table->has_coords()) {
            mapoid = table->get_mapoid_query();
            addresses = table->get_addresses_fil_query();
        }
    }
    if (carto)
        if (auto* table = database->get_table<VortData::tbl_ctr_st_stop>())
            stops = table->get_info_query();
    address_table = wrapper->GetTableIndex(VortData::tbl_address_elem::name_);
    const int station_table = stops ? wrapper->GetTableIndex("ctr_station") : -1;
    const int filial_table = addresses ? wrapper->GetTableIndex("fil") : -1;
    if (!mapoid && !stops)
        return;

    for (std::size_t i = 0; i < entities.size(); ++i) {
        const Entity* entity = entities[i];
        if (entity == nullptr)
            continue;
        const auto index = static_cast<std::int32_t>(i);
        const auto row = static_cast<std::uint32_t>(entity->id);
        const int table = entity->table;
        if (table == filial_table && filial_table >= 0) {
            const auto& found = addresses->addresses(row);
            if (!found.empty()) {
                positions.Append(static_cast<std::uint32_t>(address_table), found.front().id, index);
                continue;
            }
        } else if (table == address_table && address_table >= 0) {
            positions.Append(static_cast<std::uint32_t>(address_table), row, index);
            continue;
        } else if (table == station_table && station_table >= 0) {
            positions.Append(static_cast<std::uint32_t>(station_table), row, index);
            continue;
        }
        positions.Append(static_cast<std::uint32_t>(table), 0, index);
    }
    positions.Sort();
}

bool CoordinatesDataCursor::Next()
{
    value = nullptr;
    if (!positions.Advance())
        return false;
    const PositionList::Entry& entry = positions.Current();
    if (entry.row != 0 && PointOf(entry.table, entry.row))
        value = &point;
    return true;
}

bool CoordinatesDataCursor::PointOf(std::uint32_t table, std::uint32_t row)
{
    if (address_table >= 0 && table == static_cast<std::uint32_t>(address_table)) {
        if (!mapoid || mapoid->lookup(row) == 0 || !mapoid->has_coords())
            return false;
        point = IntPoint{mapoid->map_x(), mapoid->map_y()};
        return true;
    }
    return carto && stops && StationPoint(row);
}

bool CoordinatesDataCursor::StationPoint(std::uint32_t station)
{
    const VortData::row_range range = stops->get_station_rows(station);
    bool found = false;
    int min_x = 0, max_x = 0, min_y = 0, max_y = 0;
    for (std::uint32_t k = 0; k < range.count; ++k) {
        const std::uint32_t row = range.first + k;
        const auto stop = carto->GetObjectPoint(stops->get_layer(row), stops->get_oid(row));
        if (!stop)
            continue;
        if (!found) {
            min_x = max_x = stop->x;
            min_y = max_y = stop->y;
            found = true;
        } else {
            min_x = std::min(min_x, stop->x);
            max_x = std::max(max_x, stop->x);
            min_y = std::min(min_y, stop->y);
            max_y = std::max(max_y, stop->y);
        }
    }
    if (!found)
        return false;
    // Summed in 64 bits: the halves of two far coordinates never overflow.
    point = IntPoint{static_cast<int>((std::int64_t(min_x) + max_x) / 2),
                     static_cast<int>((std::int64_t(min_y) + max_y) / 2)};
    return true;
}

QzdatCoordinatesLoader::QzdatCoordinatesLoader(const boost::weak_ptr<QzdatDatabaseWrapper>& wrapper,
                                               const boost::weak_ptr<ICartoProxy>& carto)
    : wrapper(wrapper), carto(carto)
{
}

std::string QzdatCoordinatesLoader::GetName() const
{
    return c_coordinates_loader_id;
}

boost::shared_ptr<IDataCursor<IntPoint*>> QzdatCoordinatesLoader::CreateCursor(const std::vector<Entity*>& entities)
{
    const auto locked = wrapper.lock();
    if (!locked)
        return boost::shared_ptr<IDataCursor<IntPoint*>>();
    return boost::make_shared<CoordinatesDataCursor>(locked, carto.lock(), entities);
}

} // namespace Qzdat
} // namespace UniFilter
