#pragma once

namespace Cartography {
class ICartoObject;
}

namespace System {
class IActiveObject;
}

namespace PublicTransport {

// A stopping platform of a public-transport station. Held by boost::shared_ptr. The objects
// returned by the As... views are parts of the platform: not owned, valid while it lives.
class IPublicTransportStoppingPlatform
{
public:
    virtual ~IPublicTransportStoppingPlatform() = default;
    // The platform as a map object; null when the map does not hold it.
    virtual Cartography::ICartoObject* AsCartoObject() = 0;
    // The platform as an active object (located and named); null when it has none.
    virtual System::IActiveObject* AsActiveObject() = 0;
    virtual int GetPlatformId() const = 0;
    virtual int GetStationId() const = 0;
};

} // namespace PublicTransport
