#pragma once

#include "search/unifilter/qzdat/ICartoProxy.h"

#include "data/tables/map/tbl_map_layer.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>

namespace Carto {
class ICarto;
class ILayerProxy;
} // namespace Carto

namespace VortData {
class database;
}

namespace UniFilter {

// The map proxy over a loaded city map and the map-layer table of its database. Remembers the
// layer of every map-layer row it looked up, a miss included, so each row costs one row read
// and one layer search. No lock: calls must not overlap. Must not outlive the database.
class CartoProxy : public ICartoProxy
{
public:
    CartoProxy(const boost::shared_ptr<Carto::ICarto>& carto, VortData::database* database);
    ~CartoProxy() override;

    boost::optional<Carto::Point2d<int>> GetObjectPoint(unsigned int layer_row, unsigned int object) override;

private:
    Carto::ILayerProxy* GetLayerProxy(unsigned int layer_row);

    const boost::shared_ptr<Carto::ICarto> carto;
    std::unique_ptr<VortData::tbl_map_layer::i_query_map_layer> query;
    std::map<unsigned int, boost::shared_ptr<Carto::ILayerProxy>> layers;
};

// Null when the map or the database is missing.
boost::shared_ptr<ICartoProxy> CreateCartoProxy(const boost::shared_ptr<Carto::ICarto>& carto,
                                                VortData::database* database);

} // namespace UniFilter
