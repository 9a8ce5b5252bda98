// Opens arbitrary bytes as a city's map data under the map view engine and asks its layers what
// application code asks: object counts, extents, merged shapes, area queries with and without
// shapes, single objects drawn as scene nodes, and the indoor buildings with their levels. The first byte chooses the
// format: odd bytes read the layouts of major version 1.
#include "VersionStub.h"

#include "carto/geometry/GeometryFactories.h"
#include "carto/geometry/GeometryNodes.h"
#include "carto/layers/IndoorData.h"
#include "carto/layers/LayerProxies.h"
#include "carto/view/Carto.h"

#include "engine/io/CMemoryFile.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

namespace {

// Bounds the work of one input: a damaged count must not make a run take minutes.
constexpr unsigned kMaxLayers = 8;
constexpr unsigned kMaxObjects = 32;

// The object's shape, and the scene nodes that would draw it.
void draw(Carto::IObjectProxy& object)
{
    if (const Carto::GeometryPtr shape = object.geometry())
        Carto::build_geometry_node(*shape, {1, object.id()});
}

void drain(Carto::IObjectEnumerator& objects)
{
    for (unsigned i = 0; i < kMaxObjects; ++i) {
        const auto object = objects.next();
        if (!object)
            return;
        draw(*object);
    }
}

void ask_layer(Carto::ILayerProxy& layer)
{
    const unsigned count = std::min(layer.object_count(), kMaxObjects);
    const boost::optional<Carto::Box<int>> box = layer.bounding_box();
    std::vector<unsigned> ids;
    for (unsigned id = 0; id <= count + 1; ++id)
        ids.push_back(id);
    layer.geometry(ids);
    layer.geometry(std::vector<unsigned>(ids.begin() + 1, ids.end() - 1));
    for (unsigned id = 0; id <= count + 1; ++id)
        if (const auto object = layer.object(id, id % 2 == 0))
            draw(*object);
    if (!box || box->x2 < box->x1 || box->y2 < box->y1)
        return;
    const Carto::GeometryPtr area = Carto::create_rect_polygon_geometry({box->x1, box->y1, box->x2, box->y2});
    try {
        drain(*layer.objects_in_area(area, false));
        drain(*layer.objects_in_area(area, true));
    } catch (const std::exception&) {
        // A layer without identifiable objects refuses area queries.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::vector<std::uint8_t> block(data + 1, data + size);
    auto* file = new tme::tml::CMemoryFile(block.data(), static_cast<std::int32_t>(block.size()), "block");
    try {
        Carto::Carto carto(file, boost::shared_ptr<tme::ISystem>(),
                           boost::make_shared<map_data_test::Version>((data[0] & 1) ? 1 : 2));
        for (unsigned id = 1; id <= kMaxLayers; ++id)
            if (const auto layer = carto.layer_by_id(id))
                ask_layer(*layer);
        if (const auto indoor = carto.indoor_data())
            for (const Carto::ComplexId& building : *indoor->buildings)
                indoor->levels(building);
    } catch (const std::exception&) {
        // Refusing damaged data is the documented answer.
    }
    file->releaseReference();
    return 0;
}
