#pragma once

#include <QString>

namespace TestSupport {

// Visits the registered resource entries below `path` through Resources::ResourceVortMobile,
// reading every file's contents, and stops after `budget` entries (corrupt trees may repeat
// names endlessly). Returns the number of entries visited.
int WalkResourceTree(const QString& path, int budget = 2000);

} // namespace TestSupport
