#pragma once

#include "network/http/HttpTypes.h"

#include <QObject>

#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>

class QNetworkAccessManager;

namespace Network {

class HttpReplyHelper;

// The executor: the one place that talks to Qt's network access. Each request handed to it
// through `SignalProcess` (queued, so in hand-over order at a later pass of the event loop)
// is sent with its headers, range, conditions and encodings, and a reply wrapper reports the
// answer to the request's slots. `SignalAbort`, `SignalStop`, `SignalReStart` (queued, in
// that order) abort every transfer and renew the network access. GUI thread.
class HttpClientPrivate : public QObject
{
    Q_OBJECT

public:
    HttpClientPrivate();
    // Drops every wrapper without a report.
    ~HttpClientPrivate() override;

    bool IsRunning() const { return manager_ != nullptr; }

signals:
    void SignalProcess(Network::HttpRequestPrivatePtr request);
    void SignalReStart();
    void SignalDataReadProgress(qint64 bytes);
    void SignalStop();
    void SignalAbort();

public slots:
    void OnSignalProcess(Network::HttpRequestPrivatePtr request);
    void OnSignalStop();
    void OnSignalReStart();
    void OnDownloadProgress(qint64 received, qint64 total);
    void OnSignalReplyHelperFinished(HttpReplyHelper* helper);

private:
    std::unique_ptr<QNetworkAccessManager> manager_;   // absent while stopped
    std::map<HttpReplyHelper*, boost::shared_ptr<HttpReplyHelper>> wrappers_;
    qint64 progress_ = 0;   // carried by SignalDataReadProgress; nothing changes it
};

} // namespace Network
