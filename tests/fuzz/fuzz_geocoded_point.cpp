// Feeds arbitrary text to the reading of geocoded points (both layouts, nested found points
// through the registered geocoder) and of map objects through the map object factory; checks
// that a point read back from its own stable string keeps its numbers.
#include "cartography/geocoder/ActiveGeocodedPoint.h"
#include "cartography/geocoder/Geocoder.h"
#include "cartography/objects/CartoObjectFactory.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto geocoder = System::MakeComponentHolder(new Cartography::Geocoder);
    static Cartography::CartoObjectFactory* const objects = new Cartography::CartoObjectFactory;
    static const auto factory = System::MakeComponentHolder(objects);
    static const bool initialised = bool(Resolve<Cartography::ICartoObjectFactory>());
    (void)initialised;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));

    objects->CreateFromStableString(text);   // no city: never an object, never a crash

    const auto point = Cartography::ActiveGeocodedPointFromStableString(text);
    if (!point)
        return 0;
    const auto again = Cartography::ActiveGeocodedPointFromStableString(point->GetStableString());
    if (!again || again->GetPoint().x != point->GetPoint().x || again->GetPoint().y != point->GetPoint().y ||
        again->GetScaleKey() != point->GetScaleKey() || bool(again->GetScale()) != bool(point->GetScale()) ||
        bool(again->GetAngle()) != bool(point->GetAngle()))
        std::abort();
    return 0;
}
