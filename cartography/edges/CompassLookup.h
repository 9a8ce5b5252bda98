#pragma once

namespace Cartography {

// Looks the compass component up, which makes it (and its button) on first use.
void ResolveCompassButton();

} // namespace Cartography
