#pragma once

#include <functional>

namespace System {
class QZComponentBase;
}

namespace Location {

// Creates the components of the "Location" module in their order (the location service, the
// GPS location service, the follow driver, the location state indicator, the determine-location
// dialog when its maker is installed, the position marker,
// the positioning-method notification, the location checker) and hands each to `add` right
// after its construction. Nothing is initialised here. An exception leaves the components added
// so far in place.
void CreateLocationComponents(const std::function<void(System::QZComponentBase*)>& add);

// The maker of the determine-location dialog, which lives in the widget layer; that layer
// installs it at start. Without one the module creates no dialog component.
using ComponentMaker = System::QZComponentBase* (*)();
ComponentMaker& InstalledDetermineLocDlgMaker();

} // namespace Location
