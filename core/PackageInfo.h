#pragma once

#include "core/PackageVersion.h"

#include <QString>

namespace Core {

// The shared record of one package, and the text forms of package identities.
class PackageInfo
{
public:
    // The name, and "~" + qualifier when the qualifier is not empty ("tuvoMobile~meego").
    static QString Key(const PackageVersion& version);
    // The number texts joined with ".".
    static QString NumbersText(const VersionNumbers& numbers);
    // Key, "-", numbers text, and "~" + suffix when there is one; the record of the empty
    // text prints as "-".
    static QString ToString(const PackageVersion& version);
};

} // namespace Core
