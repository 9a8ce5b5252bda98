// Installs the movement-track collector into the GPS location service, which lives in a lower
// part and knows the collector only through its ITrackCollector seam.

#include "location/position/ITrackCollector.h"
#include "location/track/JamCollector.h"

#include <memory>

namespace Location {

namespace {

class JamTrackCollector : public ITrackCollector
{
public:
    void Start() override { collector_.Start(); }
    void Stop() override { collector_.Stop(); }
    bool AddPoint(const qzLocation::Data::Location& point) override { return collector_.AddPoint(point); }
    QObject* RunStateSource() override { return &collector_; }

private:
    JamCollector collector_;
};

// At load, before any GPS location service exists.
const bool g_installed = [] {
    ITrackCollector::InstalledMaker() = []() -> std::unique_ptr<ITrackCollector> {
        return std::make_unique<JamTrackCollector>();
    };
    return true;
}();

} // namespace

} // namespace Location

