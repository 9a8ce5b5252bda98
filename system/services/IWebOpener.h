#pragma once

#include <QString>

namespace System {

// Opens addresses in the platform's handlers (browser, dialer, mail). Reached through
// Resolve<System::IWebOpener>(). GUI thread.
class IWebOpener
{
public:
    virtual ~IWebOpener() = default;
    // Opens a web, telephone or mail address; an address without a scheme is taken as "http://"
    // plus the address. Addresses of any other scheme are refused. Answers whether the platform
    // opened it.
    virtual bool Open(const QString& address) = 0;
    // Opens "file://" followed by the path: one of the program's own files, such as a package
    // set aside for installation. False when the path is not an existing file.
    virtual bool OpenFile(const QString& path);
    // Open of the address.
    virtual bool OpenUrl(QString address);
};

} // namespace System
