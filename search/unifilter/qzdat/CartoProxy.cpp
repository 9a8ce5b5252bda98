#include "search/unifilter/qzdat/CartoProxy.h"

#include "carto/geometry/Geometry.h"
#include "carto/layers/LayerProxies.h"
#include "carto/view/Carto.h"
#include "data/container/database.h"

namespace UniFilter {

CartoProxy::CartoProxy(const boost::shared_ptr<Carto::ICarto>& carto, VortData::database* database) : carto(carto)
{
    if (auto* table = database->get_table<VortData::tbl_map_layer>())
        query = table->get_query_map_layer();
}

CartoProxy::~CartoProxy()
{
    layers.clear();
    query.reset();
}

Carto::ILayerProxy* CartoProxy::GetLayerProxy(unsigned int layer_row)
{
    const auto cached = layers.find(layer_row);
    if (cached != layers.end())
        return cached->second.get();
    if (!query)
        return nullptr;
    boost::shared_ptr<Carto::ILayerProxy> layer;
    if (const wchar_t* code = query->get_code(layer_row))
        layer = carto->layer_by_name(code);
    // Only the map data's own layers carry stations' stops.
    if (layer && layer->is_dynamic())
        layer.reset();
    layers[layer_row] = layer;
    return layer.get();
}

boost::optional<Carto::Point2d<int>> CartoProxy::GetObjectPoint(unsigned int layer_row, unsigned int object)
{
    const Carto::ILayerProxy* layer = GetLayerProxy(layer_row);
    // Objects are numbered from 1 to the layer's count.
    if (layer == nullptr || object == 0 || object > layer->object_count())
        return boost::none;
    const Carto::GeometryPtr geometry = layer->geometry({object});
    if (!geometry)
        return boost::none;
    const Carto::Point3d<int> centre = geometry->center();
    return Carto::Point2d<int>{centre.x, centre.y};
}

boost::shared_ptr<ICartoProxy> CreateCartoProxy(const boost::shared_ptr<Carto::ICarto>& carto,
                                                VortData::database* database)
{
    if (!carto || database == nullptr)
        return boost::shared_ptr<ICartoProxy>();
    return boost::shared_ptr<ICartoProxy>(new CartoProxy(carto, database));
}

} // namespace UniFilter
