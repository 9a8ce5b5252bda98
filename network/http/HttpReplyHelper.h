#pragma once

#include "network/http/DownloadTiming.h"
#include "network/http/HttpTypes.h"

#include <QNetworkReply>
#include <QObject>
#include <QTimer>

namespace Network {

class HttpClientPrivate;

// The wrapper of one network reply: hands the body on as it arrives, captures the header, measures
// the timing, enforces the download size restriction (when restricted) and the inactivity
// time-out, maps Qt's errors, and reports each event through its signals. Exactly one of
// finish, error, abort, size excess and time-out reports; the wrapper then lets go of the
// reply (deleted later) and asks its executor to drop it. GUI thread.
class HttpReplyHelper : public QObject
{
    Q_OBJECT

public:
    // `timeoutMs` 0 turns the time-out off.
    HttpReplyHelper(QNetworkReply* reply, HttpClientPrivate* owner, bool restricted, int timeoutMs);
    ~HttpReplyHelper() override;

    void SetReplyMarker() { replyMarker_ = true; }
    bool HasReply() const { return reply_ != nullptr; }

    // Qt's code of a network failure as the client's code.
    static NetworkError MapError(int qtCode);

signals:
    void SignalError(Network::NetworkError error);
    // Body bytes wait on `body` (the reply); a directly connected receiver reads them all.
    void SignalDataAvailable(QIODevice* body);
    void dataReadTimeProgress(qint64 elapsed, qint64 remaining);
    void requestFinished(Network::QByteArrayPtr chunk);
    void metaDataChanged(Network::HttpResponseHeaderPtr header);
    void SignalReplyHelperFinished(HttpReplyHelper* helper);

public slots:
    void OnReadyRead();
    void OnError(QNetworkReply::NetworkError code);
    void OnFinished();
    void OnMetaDataChanged();
    void OnAbort();
    void OnDownloadProgress(qint64 received, qint64 total);

private:
    void LetGo(bool abort);
    // Ends the transfer with `error` (size excess, time-out).
    void Fail(NetworkError error);
    void Touch();

    QNetworkReply* reply_;
    HttpClientPrivate* owner_;
    qint64 bytesReceived_ = 0;
    DownloadTiming timing_;
    bool restricted_;
    bool replyMarker_ = false;   // nothing reads it
    QTimer inactivity_;
};

} // namespace Network
