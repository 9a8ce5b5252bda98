#pragma once

#include <QString>

namespace Mobility {

// Composes mail in the platform's mail application. GUI thread only.
class IMailSender
{
public:
    virtual ~IMailSender() = default;
    // Opens the composer with the fields filled; false when the platform refused the link.
    virtual bool SendMail(const QString& to, const QString& subject, const QString& body) = 0;
};

} // namespace Mobility
