#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>

#include <functional>

namespace TestSupport {

// A minimal HTTP/1.1 server on 127.0.0.1 (a free port) for tests. Every request is recorded;
// the answer comes from the route of its path: a whole raw response, or an empty text to drop
// the connection without answering. Unknown paths get 404. One request per connection.
class LoopbackServer : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers;   // names in lower case
        QByteArray body;
    };

    LoopbackServer();

    // "http://127.0.0.1:<port>" followed by `path`.
    QByteArray Url(const QByteArray& path) const;
    void Route(const QByteArray& path, const QByteArray& rawResponse) { routes_[path] = rawResponse; }
    // A complete "HTTP/1.1" response with Content-Length and "Connection: close".
    static QByteArray Response(int status, const QByteArray& reason, const QByteArray& body,
                               const QByteArray& extraHeaders = QByteArray());

    const QList<Request>& Requests() const { return requests_; }

private:
    void OnConnection();
    void OnReadable(class QTcpSocket* socket);

    QTcpServer server_;
    QMap<QByteArray, QByteArray> routes_;
    QList<Request> requests_;
    QMap<class QTcpSocket*, QByteArray> pending_;
};

// Runs the event loop until `done` answers true or `timeoutMs` passed; answers `done()`.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

} // namespace TestSupport
