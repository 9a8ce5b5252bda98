#pragma once

#include "system/strings/UIString.h"

#include <QByteArray>
#include <QUrl>

#include <functional>

namespace Location {

// How the movement-track collector reaches the collection server. GUI thread only.
class IJamUploader
{
public:
    // Called once per accepted upload with its outcome: `ok` for an answer of 200 to 299.
    using Done = std::function<void(bool ok, int code, int error)>;

    virtual ~IJamUploader() = default;
    // Whether there is an HTTP client at all.
    virtual bool IsAvailable() = 0;
    // Whether the user allows automatic use of the network.
    virtual bool IsConnectionAllowed() = 0;
    // POSTs the text as "application/json", gzip-compressed; false when no request could be
    // made (then `done` is never called).
    virtual bool Post(const QUrl& url, const System::UIString& reason, const QByteArray& text, Done done) = 0;
};

} // namespace Location
