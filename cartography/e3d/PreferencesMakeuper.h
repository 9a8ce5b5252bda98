#pragma once

#include "engine/data/ViewSettingsSection.h"

#include <boost/shared_ptr.hpp>

#include <QList>
#include <QString>

#include <string>

namespace Cartography {

// Builds the drawing-version group of one family of style-group names of dynamic objects. Makers
// hold no state.
class PreferencesMakeuper
{
public:
    virtual ~PreferencesMakeuper() = default;
    // Whether the name (without "dvg:") belongs to the family.
    virtual bool CanMakeup(const std::wstring& name) const = 0;
    // The group of a name the maker accepted: one screen entry, identifiable.
    virtual tme::tmrender::DrawingVersionGroup Makeup(const std::wstring& name) const;
};

// The makers in the order they are asked; built on first use, then never changed.
const QList<boost::shared_ptr<PreferencesMakeuper>>& PreferencesMakeupers();

// The name without a leading "dvg:" (case-sensitive), as wide text.
std::wstring ToMakeupName(const QString& name);
// Whether some maker accepts the name.
bool CanMakeupPreferences(const QString& name);
// The group of the first maker that accepts the name; else the map view's own group for the name
// as given (an empty group without a preferences component). The traffic-line maker throws
// std::runtime_error "Cannot get Jam manager" when no traffic engine serves the open city.
tme::tmrender::DrawingVersionGroup MakeupPreferences(const QString& name);

} // namespace Cartography
