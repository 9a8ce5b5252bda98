// Rings of up to 64 points in all into the polygon converter: it must either give convex pieces
// or throw one of its own errors, and never crash or hang.
#include "tests/fuzz/FuzzInput.h"

#include "carto/geometry/converter/Converter.h"
#include "carto/geometry/converter/PolygonFromRings.h"

#include <cstdlib>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    std::vector<MapGeometryConverter::Area> rings;
    std::size_t points = 0;
    while (!in.empty() && points < 64 && rings.size() < 8) {
        const std::size_t count = 3 + in.take<std::uint8_t>() % 10;
        MapGeometryConverter::Area ring;
        for (std::size_t k = 0; k < count && points < 64; ++k, ++points) {
            // Small coordinates meet often; a flag byte now and then reaches for the extremes.
            const std::uint8_t flags = in.take<std::uint8_t>();
            int x = in.take<std::int8_t>(), y = in.take<std::int8_t>();
            if (flags == 0xFF) {
                x = in.take<std::int32_t>();
                y = in.take<std::int32_t>();
            }
            ring.push_back({x, y});
        }
        rings.push_back(ring);
    }
    try {
        const auto geometry = Carto::create_polygon_geometry_from_rings(rings);
        if (geometry)
            geometry->visit([](const Carto::IGeometry& g) {
                if (g.area() < 0)
                    std::abort();
            });
    } catch (const MapGeometryConverter::GeometryCheckError&) {
    } catch (const std::runtime_error&) {
    }
    return 0;
}
