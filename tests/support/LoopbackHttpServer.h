#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

namespace TestSupport {

// A scripted HTTP/1.1 server on 127.0.0.1 (a free port) that runs in the test's event loop.
// Every request is recorded; its answer comes from the route of its path (query included
// when such a route exists, else the path alone). Unknown paths get 404. An answer is written
// in pieces, with a pause between them, and may then stall (keep the connection open without
// writing more) or drop the connection; an answer without pieces drops the connection unanswered.
class LoopbackHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QByteArray path;                                // with the query
        QMap<QByteArray, QByteArray> headers;           // names in lower case
        QList<QPair<QByteArray, QByteArray>> ordered;   // as sent
        QByteArray body;
    };

    struct Answer
    {
        QList<QByteArray> pieces;   // written one after another
        int pauseMs = 0;            // between two pieces
        bool stall = false;         // after the last piece: keep the connection, write nothing
        bool drop = false;          // after the last piece: close the connection at once
    };

    using Handler = std::function<Answer(const Request&)>;

    LoopbackHttpServer();
    ~LoopbackHttpServer() override;

    quint16 Port() const { return server_.serverPort(); }
    // "http://127.0.0.1:<port>" followed by `path`.
    QByteArray Url(const QByteArray& path) const;
    void Route(const QByteArray& path, const QByteArray& rawResponse);
    void Route(const QByteArray& path, const Answer& answer);
    void Route(const QByteArray& path, const Handler& handler) { handlers_[path] = handler; }

    // A complete response with Content-Length and "Connection: close"; `extraHeaders` are
    // "Name: value\r\n" lines.
    static QByteArray Response(int status, const QByteArray& reason, const QByteArray& body,
                               const QByteArray& extraHeaders = QByteArray());
    // Status line and headers (ended by the empty line) without Content-Length.
    static QByteArray Head(int status, const QByteArray& reason, const QByteArray& extraHeaders = QByteArray());

    const QList<Request>& Requests() const { return requests_; }
    // Connections open right now.
    int OpenConnections() const { return open_; }

private:
    void OnConnection();
    void OnReadable(QTcpSocket* socket);
    void Play(QTcpSocket* socket, const Answer& answer, int piece);

    QTcpServer server_;
    QMap<QByteArray, Handler> handlers_;
    QList<Request> requests_;
    QMap<QTcpSocket*, QByteArray> pending_;
    int open_ = 0;
};

// Runs the event loop until `done` answers true or `timeoutMs` passed; answers `done()`.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 10000);

} // namespace TestSupport
