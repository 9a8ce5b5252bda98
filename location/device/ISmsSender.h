#pragma once

#include <QString>

namespace Mobility {

// Sends SMS through the platform's messaging service. GUI thread only.
class ISmsSender
{
public:
    virtual ~ISmsSender() = default;
    // The messaging service's answer; false when it refused or there is none.
    virtual bool SendSms(const QString& recipient, const QString& text) = 0;
    virtual bool IsSmsAvailable() = 0;
};

} // namespace Mobility
