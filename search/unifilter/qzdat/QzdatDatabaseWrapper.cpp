#include "search/unifilter/qzdat/QzdatDatabaseWrapper.h"

#include "data/container/database.h"
#include "data/tables/address/tbl_address_elem.h"
#include "data/tables/address/tbl_city.h"
#include "data/tables/address/tbl_district.h"
#include "data/tables/address/tbl_street.h"
#include "data/tables/address/tbl_territory.h"
#include "data/tables/directory/tbl_fil.h"
#include "data/tables/directory/tbl_org.h"
#include "data/tables/directory/tbl_rub2.h"
#include "data/tables/directory/tbl_rub3.h"
#include "data/tables/directory/tbl_wrk_time.h"
#include "data/tables/map/tbl_larial.h"
#include "data/tables/map/tbl_sight.h"
#include "data/tables/roads/tbl_road_name.h"
#include "data/tables/transport/tbl_ctr_route.h"
#include "data/tables/transport/tbl_ctr_station.h"
#include "search/unifilter/qzdat/WorkTimeCache.h"

#include <boost/make_shared.hpp>

namespace UniFilter {
namespace Qzdat {

QzdatDatabaseWrapper::QzdatDatabaseWrapper(VortData::database* database) : database(database)
{
    if (database != nullptr)
        RegisterAll();
    work_time_cache = boost::make_shared<WorkTimeCache>(*this);
}

void QzdatDatabaseWrapper::RegisterAll()
{
    Register<VortData::tbl_city>();
    Register<VortData::tbl_street>();
    Register<VortData::tbl_address_elem>();
    Register<VortData::tbl_district>();
    Register<VortData::tbl_larial>();
    Register<VortData::tbl_ctr_station>();
    Register<VortData::tbl_territory>();
    Register<VortData::tbl_road_name>();
    Register<VortData::tbl_rub2>();
    Register<VortData::tbl_rub3>();
    Register<VortData::tbl_org>();
    Register<VortData::tbl_fil>();
    Register<VortData::tbl_ctr_route>();
    Register<VortData::tbl_sight>();
    Register<VortData::tbl_wrk_time>();
}

QzdatDatabaseWrapper::~QzdatDatabaseWrapper() = default;

template <typename T>
void QzdatDatabaseWrapper::Register()
{
    T* object = database->get_table<T>();
    if (object == nullptr)
        return;
    auto info = boost::make_shared<TableInfoImpl<T>>(static_cast<int>(tables.size()), object);
    tables.push_back(info);
    by_name[info->table_name] = info;
}

int QzdatDatabaseWrapper::GetTableIndex(const std::string& name) const
{
    const auto found = by_name.find(name);
    return found == by_name.end() ? -1 : found->second->table_index;
}

boost::shared_ptr<TableInfo> QzdatDatabaseWrapper::GetTableInfo(const std::string& name) const
{
    const auto found = by_name.find(name);
    return found == by_name.end() ? boost::shared_ptr<TableInfo>() : found->second;
}

} // namespace Qzdat
} // namespace UniFilter
