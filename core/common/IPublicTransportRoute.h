#pragma once

#include "system/objects/IActiveObject.h"

#include <QString>

namespace PublicTransport {

// A public-transport route as an active object. Held by boost::shared_ptr; its reads are safe
// from any thread, like every active object's.
class IPublicTransportRoute : public System::IActiveObject
{
public:
    // The transport kind code: 1 bus, 2 trolleybus, 3 tram, 4 minibus, 5 metro, ... 14
    // aeroexpress; other codes name no known kind.
    virtual int GetRouteKind() const = 0;
    // The route's name as the city data gives it; it carries the route's number.
    virtual QString GetRouteName() const = 0;
    // Whether the route's kind numbers its routes.
    virtual bool HasRouteNumber() const = 0;
    // The short number taken from the name; the whole name when there is none.
    virtual QString GetRouteNumber() const = 0;
};

} // namespace PublicTransport
