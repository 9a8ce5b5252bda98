#include "tests/support/LoopbackHttpServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace TestSupport {

LoopbackHttpServer::LoopbackHttpServer()
{
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, &LoopbackHttpServer::OnConnection);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // Open sockets go with the listening server; their last signals must not reach this object.
    for (QTcpSocket* socket : server_.findChildren<QTcpSocket*>())
        socket->disconnect(this);
}

QByteArray LoopbackHttpServer::Url(const QByteArray& path) const
{
    return "http://127.0.0.1:" + QByteArray::number(server_.serverPort()) + path;
}

void LoopbackHttpServer::Route(const QByteArray& path, const QByteArray& rawResponse)
{
    Answer answer;
    if (!rawResponse.isEmpty())
        answer.pieces.append(rawResponse);
    Route(path, answer);
}

void LoopbackHttpServer::Route(const QByteArray& path, const Answer& answer)
{
    handlers_[path] = [answer](const Request&) { return answer; };
}

QByteArray LoopbackHttpServer::Head(int status, const QByteArray& reason, const QByteArray& extraHeaders)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\nConnection: close\r\n" + extraHeaders
        + "\r\n";
}

QByteArray LoopbackHttpServer::Response(int status, const QByteArray& reason, const QByteArray& body,
                                        const QByteArray& extraHeaders)
{
    return Head(status, reason, "Content-Length: " + QByteArray::number(body.size()) + "\r\n" + extraHeaders) + body;
}

void LoopbackHttpServer::OnConnection()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++open_;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            --open_;
            pending_.remove(socket);
            socket->deleteLater();
        });
    }
}

void LoopbackHttpServer::OnReadable(QTcpSocket* socket)
{
    QByteArray& buffer = pending_[socket];
    buffer += socket->readAll();
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    Request request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = lines[i].left(colon).trimmed();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        request.ordered.append(qMakePair(name, value));
        request.headers[name.toLower()] = value;
    }
    const int length = request.headers.value("content-length", "0").toInt();
    if (buffer.size() < headerEnd + 4 + length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    pending_.remove(socket);
    requests_.append(request);

    const QByteArray path = request.path.left(request.path.indexOf('?'));
    const Handler handler = handlers_.value(request.path, handlers_.value(path));
    if (!handler) {
        socket->write(Response(404, "Not Found", "missing"));
        socket->disconnectFromHost();
        return;
    }
    const Answer answer = handler(request);
    if (answer.pieces.isEmpty()) {
        socket->abort();
        return;
    }
    Play(socket, answer, 0);
}

void LoopbackHttpServer::Play(QTcpSocket* socket, const Answer& answer, int piece)
{
    socket->write(answer.pieces[piece]);
    socket->flush();
    if (piece + 1 < answer.pieces.size()) {
        QPointer<QTcpSocket> alive(socket);
        QTimer::singleShot(answer.pauseMs, this, [this, alive, answer, piece] {
            if (alive && alive->state() == QAbstractSocket::ConnectedState)
                Play(alive, answer, piece + 1);
        });
        return;
    }
    if (answer.stall)
        return;
    if (answer.drop)
        socket->abort();
    else
        socket->disconnectFromHost();
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace TestSupport
