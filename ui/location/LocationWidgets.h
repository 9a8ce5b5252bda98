#pragma once

namespace Location {

// Hands the location widgets to the location module and the widget factory: the determine-
// location dialog's maker, the state indicator's view maker and the two compass widgets.
// Runs when the widget library loads; calling it again installs the same makers.
void InstallLocationWidgets();

} // namespace Location
