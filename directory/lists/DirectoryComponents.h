#pragma once

#include <functional>

namespace System {
class QZComponentBase;
}

namespace Directory {

// Creates the directory's components in their fixed order (the manager first, the rubric-group
// screen last) and hands each to `add`, which registers it. The root screen is created before
// the screen of all level-1 rubrics, so the first screen named "rubrics_frame" is the root one.
// Nothing is initialised here. An exception from a constructor or from `add` passes to the
// caller; components already added stay with it.
void CreateDirectoryComponents(const std::function<void(System::QZComponentBase*)>& add);

} // namespace Directory
