#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace TestSupport {

// Debian's nginx, started from a temporary configuration on a free loopback port and stopped
// with this object. The document root holds the files the caller puts there before Start;
// `locations` are extra "location" blocks of the server.
class NginxServer
{
public:
    NginxServer();
    ~NginxServer();

    // Writes a file below the document root.
    void Put(const QString& relative, const QByteArray& content);
    // Starts nginx and waits until it accepts connections; false (with Error()) when it cannot.
    bool Start(const QByteArray& locations = QByteArray());
    QString Error() const { return error_; }
    QByteArray Url(const QByteArray& path) const;

private:
    QTemporaryDir dir_;
    QProcess process_;
    quint16 port_ = 0;
    QString error_;
};

} // namespace TestSupport
