#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Cartography {

// An address map object, as the screens of other parts describe it.
class ICartoObjectAddress
{
public:
    virtual ~ICartoObjectAddress() = default;
    // The object's address names (a corner building has two).
    virtual QStringList GetAddressNames() const = 0;
    virtual QString GetCaptionText() const = 0;
    // The filials located at the address; none unless the object knows them.
    virtual QList<int> GetFilialIds() const { return QList<int>(); }
    // The full street addresses, the main one first; by default the address names.
    virtual QStringList GetAllAddresses() const { return GetAddressNames(); }
    // The texts of the building at the address; empty when unknown.
    virtual QString GetBuildingName() const { return QString(); }
    virtual QString GetBuildingPurpose() const { return QString(); }
    // "%n floor(s)" when the floor count is known.
    virtual QString GetFloorsText() const { return QString(); }
    // The object's caption and address line as the address object composes them.
    virtual QString GetObjectText() const { return QString(); }
};

} // namespace Cartography
