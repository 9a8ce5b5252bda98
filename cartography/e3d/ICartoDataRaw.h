#pragma once

#include <boost/shared_ptr.hpp>

#include <QtPlugin>

namespace Carto {
class ICarto;
}

namespace Cartography {

// The map data component: the engine facade of the open map. Found through the component
// registry; GUI thread.
class ICartoDataRaw
{
public:
    virtual ~ICartoDataRaw() = default;
    // Empty when no map is open.
    virtual boost::shared_ptr<Carto::ICarto> GetCarto() = 0;
};

} // namespace Cartography

Q_DECLARE_INTERFACE(Cartography::ICartoDataRaw, "ICartoDataRaw")
