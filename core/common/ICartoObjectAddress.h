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
};

} // namespace Cartography
