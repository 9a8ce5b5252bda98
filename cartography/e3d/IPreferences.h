#pragma once

#include "engine/data/ViewSettingsSection.h"

#include <QString>

namespace Cartography {

// How the map view draws style groups: read a group it holds, hand it one. Implemented by the map
// screen; found through the component registry. GUI thread.
class IPreferences
{
public:
    virtual ~IPreferences() = default;
    // The style group of a static map object; empty when the view cannot tell.
    virtual QString GetObjectPreferencesName(unsigned int layerId, unsigned int objectId) = 0;
    // An empty group when the view holds none under the name.
    virtual tme::tmrender::DrawingVersionGroup GetPreferences(const QString& name) = 0;
    virtual void SetPreferences(const QString& name, const tme::tmrender::DrawingVersionGroup& group) = 0;
};

} // namespace Cartography
