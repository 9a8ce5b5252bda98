#pragma once

#include "location/track/IJamUploader.h"
#include "network/http/HttpTypes.h"

#include <QObject>

namespace Location {

// The collector's uploads through the HTTP client component (looked up at every call).
class HttpJamUploader : public IJamUploader
{
public:
    bool IsAvailable() override;
    // The client's permission for automatic network use.
    bool IsConnectionAllowed() override;
    bool Post(const QUrl& url, const System::UIString& reason, const QByteArray& text, Done done) override;
};

// Hands one request's result to its upload's callback; lives as a child of the request.
class JamResultRelay : public QObject
{
    Q_OBJECT
public:
    JamResultRelay(IJamUploader::Done done, QObject* request) : QObject(request), done_(std::move(done)) {}

public slots:
    void OnFinished(Network::HttpResultPtr result);

private:
    IJamUploader::Done done_;
};

} // namespace Location
