#pragma once

// Whether the user may hide the bottom context panel; `showByDefault` receives whether it is
// shown when the user has not chosen. This phone: not optional, shown.
bool IsContextPanelOptional(bool& showByDefault);
