#pragma once

#include "platform/Service.h"

#include <QUrl>

namespace Platform {

// Hands an address to the platform's handler for its scheme (browser, dialer, mail, files).
class IUrlOpener
{
public:
    virtual ~IUrlOpener() = default;
    // The platform's answer: false when no handler could open the address.
    virtual bool OpenUrl(const QUrl& url) = 0;
};

// QDesktopServices::openUrl; GUI thread.
class UrlOpenerQt : public IUrlOpener
{
public:
    bool OpenUrl(const QUrl& url) override;
};

using UrlOpener = Service<IUrlOpener, UrlOpenerQt>;

} // namespace Platform
