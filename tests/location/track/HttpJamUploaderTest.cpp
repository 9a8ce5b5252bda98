// Track uploads through the HTTP client: the request a loopback server receives.
#include "location/track/HttpJamUploader.h"

#include "network/http/HttpClient.h"
#include "system/registry/ComponentRegistry.h"
#include "tests/support/WaitForEvents.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Records one request per connection and answers it with a fixed status.
class Recorder : public QObject
{
public:
    struct Request
    {
        QByteArray head;
        QByteArray body;
    };

    explicit Recorder(int status) : status_(status)
    {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        });
    }
    quint16 Port() const { return server_.serverPort(); }
    std::vector<Request> requests;

private:
    void Read(QTcpSocket* socket)
    {
        QByteArray& data = buffers_[socket];
        data += socket->readAll();
        const int end = data.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = data.left(end);
        int length = 0;
        for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toInt();
        if (data.size() < end + 4 + length)
            return;
        requests.push_back({head, data.mid(end + 4, length)});
        socket->write("HTTP/1.1 " + QByteArray::number(status_) + " X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
    }

    int status_;
    QTcpServer server_;
    QMap<QTcpSocket*, QByteArray> buffers_;
};

QByteArray Gunzip(const QByteArray& packed)
{
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
        return QByteArray();
    QByteArray out(1 << 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    out.truncate(static_cast<int>(stream.total_out));
    inflateEnd(&stream);
    return result == Z_STREAM_END ? out : QByteArray("not gzip");
}

QByteArray Header(const QByteArray& head, const QByteArray& name)
{
    for (const QByteArray& line : head.split('\n'))
        if (line.toLower().startsWith(name.toLower() + ":"))
            return line.mid(name.size() + 1).trimmed();
    return QByteArray();
}

class HttpJamUploaderTest : public ::testing::Test
{
protected:
    boost::shared_ptr<System::ComponentHolder> client_ = System::MakeComponentHolder(new Network::HttpClient);
    Location::HttpJamUploader uploader_;
};

TEST_F(HttpJamUploaderTest, PostsTheTextGzippedAsJsonAndReportsTheAnswer)
{
    const struct
    {
        int status;
        bool ok;
    } cases[] = {{200, true}, {500, false}};
    for (const auto& c : cases) {
        Recorder server(c.status);
        const QByteArray text = "{\"version\": 1, \"city\": 54}\x1e{\"version\": 1, \"city\": 54}";
        int outcomes = 0;
        bool ok = !c.ok;
        int code = 0;
        ASSERT_TRUE(uploader_.IsAvailable());
        ASSERT_TRUE(uploader_.Post(QUrl(QStringLiteral("http://127.0.0.1:%1/traffic-jam/54").arg(server.Port())),
                                   System::UIString("JamCollector", "Send speed data"), text,
                                   [&](bool good, int status, int) {
                                       ++outcomes;
                                       ok = good;
                                       code = status;
                                   }));
        ASSERT_TRUE(TestSupport::WaitForEvents([&] { return outcomes > 0; }));
        ASSERT_EQ(server.requests.size(), 1u);
        const auto& request = server.requests[0];
        EXPECT_TRUE(request.head.startsWith("POST /traffic-jam/54 HTTP/1.1")) << request.head.toStdString();
        EXPECT_EQ(Header(request.head, "Content-Type"), QByteArray("application/json"));
        EXPECT_EQ(Header(request.head, "Content-Encoding"), QByteArray("gzip"));
        EXPECT_EQ(Gunzip(request.body), text);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(code, c.status);
        EXPECT_EQ(outcomes, 1);
    }
}

TEST(HttpJamUploader, WithoutAClientNothingIsSentOrAllowed)
{
    Location::HttpJamUploader uploader;
    EXPECT_FALSE(uploader.IsAvailable());
    EXPECT_FALSE(uploader.IsConnectionAllowed());
    EXPECT_FALSE(uploader.Post(QUrl("http://127.0.0.1:1/"), System::UIString("x"), "t", [](bool, int, int) {}));
}

} // namespace
