#pragma once

namespace Location {

// Hands the location widgets to the location module and the widget factory: the determine-
// location dialog's maker, the state indicator's view maker and the two compass widgets.
// Call once at start, before the location module is created. GUI thread.
void InstallLocationWidgets();

} // namespace Location
