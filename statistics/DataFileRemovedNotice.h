#pragma once

class QString;

namespace Statistics {

// Tells the first device manager the path of a deleted city data file and has the first
// packages-list keeper form its lists again; either may be absent. The data-file component
// calls it after every successful deletion: loading this library installs it there.
void NotifyDataFileRemoved(const QString& path);

} // namespace Statistics
