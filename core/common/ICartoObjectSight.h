#pragma once

#include <QString>

namespace Cartography {

// A sight of the city map's sight layer, as the screens of other parts read it.
class ICartoObjectSight
{
public:
    // The sight's texts; each may be empty.
    struct SightInfo
    {
        QString author;
        QString dates;
        QString description;
    };

    virtual ~ICartoObjectSight() = default;
    virtual SightInfo GetSightInfo() const = 0;
};

} // namespace Cartography
