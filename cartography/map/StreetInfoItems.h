#pragma once

#include "system/objects/ASyncId.h"

#include <QList>

namespace Cartography {

// The load items of the street card for the street `streetId`, in the order the card lists them:
// the street itself first while an object is being picked (the screen manager has a selector),
// then every address element of the street that the street lists, in the address table's order;
// `System::ASyncId::EOL` ends a non-empty list. Without a data file or address table only the
// street's own entry (when picking) is there. Runs on the calling thread with its query cache.
QList<System::ASyncId> CollectStreetItems(unsigned int streetId);

} // namespace Cartography
