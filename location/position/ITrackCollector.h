#pragma once

#include "core/common/Location.h"

#include <memory>

class QObject;

namespace Location {

// The movement-track collector as the GPS location service drives it: started and stopped with
// the service and offered every satellite fix. The collector lives in a higher layer, which
// installs its maker at load; without a maker the service keeps no collector. GUI thread.
class ITrackCollector
{
public:
    using Maker = std::unique_ptr<ITrackCollector> (*)();

    virtual ~ITrackCollector() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // Answers whether the collector kept the fix.
    virtual bool AddPoint(const qzLocation::Data::Location& point) = 0;
    // The QObject that emits SignalRunState(bool running); null when there is none.
    virtual QObject* RunStateSource() = 0;

    // The installed maker; null until the collector's layer installs one.
    static Maker& InstalledMaker()
    {
        static Maker maker = nullptr;   // set once at load, before any GPS service exists
        return maker;
    }
};

} // namespace Location
