#pragma once

#include <QString>

namespace Mobility {

// Places phone calls. GUI thread only.
class IPhoneDialer
{
public:
    virtual ~IPhoneDialer() = default;
    // 1 and 2 mean that calls can be placed; callers copy the number otherwise.
    virtual int GetDialerKind() { return 2; }
    // Starts a call to the number; `caption` and `flags` are not used. False when the platform
    // refused or a call was requested less than 5 s ago.
    virtual bool Dial(const QString& number, const QString& caption, int flags) = 0;
};

} // namespace Mobility
