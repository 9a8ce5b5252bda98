#include "tests/network/http/NginxServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace TestSupport {

namespace {

QString FindNginx()
{
    const QString found = QStandardPaths::findExecutable(QStringLiteral("nginx"));
    if (!found.isEmpty())
        return found;
    return QFileInfo::exists(QStringLiteral("/usr/sbin/nginx")) ? QStringLiteral("/usr/sbin/nginx") : QString();
}

quint16 FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

NginxServer::NginxServer()
{
    QDir(dir_.path()).mkpath(QStringLiteral("html"));
    QDir(dir_.path()).mkpath(QStringLiteral("temp"));
}

NginxServer::~NginxServer()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
}

void NginxServer::Put(const QString& relative, const QByteArray& content)
{
    const QString path = dir_.path() + QStringLiteral("/html/") + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

QByteArray NginxServer::Url(const QByteArray& path) const
{
    return "http://127.0.0.1:" + QByteArray::number(port_) + path;
}

bool NginxServer::Start(const QByteArray& locations)
{
    const QString nginx = FindNginx();
    if (nginx.isEmpty()) {
        error_ = QStringLiteral("nginx is not installed (scripts/install-deps installs nginx-light)");
        return false;
    }
    port_ = FreePort();
    const QByteArray root = dir_.path().toUtf8();
    const QByteArray conf = "master_process off;\ndaemon off;\nworker_processes 1;\n"
                            "pid " + root + "/nginx.pid;\nerror_log " + root + "/error.log;\n"
                            "events { worker_connections 64; }\n"
                            "http {\n  access_log off;\n  default_type text/plain;\n"
                            "  client_body_temp_path " + root + "/temp/body;\n"
                            "  proxy_temp_path " + root + "/temp/proxy;\n"
                            "  fastcgi_temp_path " + root + "/temp/fastcgi;\n"
                            "  uwsgi_temp_path " + root + "/temp/uwsgi;\n"
                            "  scgi_temp_path " + root + "/temp/scgi;\n"
                            "  server {\n    listen 127.0.0.1:" + QByteArray::number(port_) + ";\n"
                            "    root " + root + "/html;\n" + locations + "  }\n}\n";
    QFile file(dir_.path() + QStringLiteral("/nginx.conf"));
    if (!file.open(QIODevice::WriteOnly) || file.write(conf) != conf.size()) {
        error_ = QStringLiteral("cannot write the nginx configuration");
        return false;
    }
    file.close();
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(nginx, {QStringLiteral("-p"), dir_.path(), QStringLiteral("-c"), file.fileName()});
    if (!process_.waitForStarted(5000)) {
        error_ = QStringLiteral("nginx did not start: ") + process_.errorString();
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        if (process_.state() == QProcess::NotRunning) {
            QFile log(dir_.path() + QStringLiteral("/error.log"));
            log.open(QIODevice::ReadOnly);
            error_ = QStringLiteral("nginx stopped at once: ") + QString::fromLocal8Bit(process_.readAll() + log.readAll());
            return false;
        }
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port_);
        if (socket.waitForConnected(200))
            return true;
        QThread::msleep(50);
    }
    error_ = QStringLiteral("nginx did not accept connections");
    return false;
}

} // namespace TestSupport
