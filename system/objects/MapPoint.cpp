#include "system/objects/MapPoint.h"

namespace System {

namespace {

// Registered by name before main, so that queued connections and queued invocations naming
// "System::MapPoint" can copy points across threads.
[[maybe_unused]] const int g_mapPointMetaType = qRegisterMetaType<MapPoint>("System::MapPoint");

} // namespace

} // namespace System
