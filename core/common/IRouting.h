#pragma once

#include "system/objects/IActiveObject.h"
#include "system/registry/Resolve.h"

#include <QString>

namespace Routing {

// A routing engine, found through the component registry. GUI thread.
class IRoutingEngine
{
public:
    virtual ~IRoutingEngine() = default;
    // The engine works with the open city's data.
    virtual bool IsAvailable() = 0;
};

// The route search screen, found through the component registry. GUI thread.
class IRoutingFrame
{
public:
    virtual ~IRoutingFrame() = default;
    // Opens the route search between the two points (either may be empty); `source` names the
    // screen that asks.
    virtual void SearchRoute(const System::IActiveObjectPtr& from, const System::IActiveObjectPtr& to, const QString& text,
                             const QString& source) = 0;
};

// Some registered engine is available.
inline bool IsAnyRoutingEngineAvailable()
{
    for (const boost::shared_ptr<IRoutingEngine>& engine : ResolveList<IRoutingEngine>())
        if (engine && engine->IsAvailable())
            return true;
    return false;
}

} // namespace Routing
