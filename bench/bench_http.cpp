// Download throughput of the HTTP client against libcurl, both fetching the same 64 MiB body
// from a local nginx over loopback; and LZMA-alone body decoding against liblzma's
// lzma_alone_decoder on the same bytes. Curl writes into a buffer reserved from the announced
// length, as its own users would. Before timing, both sides must have delivered the same bytes.
// Goal lines (throughput ours/peer): download >= 0.8, LZMA decoding >= 0.8.
#include "bench/bench_goal.h"
#include "network/codecs/LzmaUnCompress.h"
#include "network/http/HttpClient.h"
#include "network/http/HttpRequestPrivate.h"
#include "network/http/IHttpResult.h"
#include "system/registry/ComponentRegistry.h"
#include "tests/network/codecs/LzmaFixtures.h"
#include "tests/network/http/FakeDevice.h"
#include "tests/network/http/NginxServer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkProxy>

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <lzma.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kBodySize = 64 << 20;

struct World
{
    World()
    {
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        body = QByteArray(kBodySize, '\0');
        for (int i = 0; i < body.size(); ++i)
            body[i] = static_cast<char>((i * 7919) >> 5);
        nginx.Put(QStringLiteral("body.bin"), body);
        ready = nginx.Start();
        holders.push_back(System::MakeComponentHolder(new TestSupport::FakeDevice));
        client = new Network::HttpClient;
        holders.push_back(System::MakeComponentHolder(client));
        client->Initialize();
        QByteArray text;
        for (int i = 0; text.size() < (16 << 20); ++i)
            text += "city " + QByteArray::number(i) + " package list entry, version 3.19." + QByteArray::number(i % 97) + "\n";
        lzma = TestSupport::LzmaAlone(text);
        plain = text;
    }
    QByteArray body;
    TestSupport::NginxServer nginx;
    bool ready = false;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders;
    Network::HttpClient* client = nullptr;
    QByteArray lzma;
    QByteArray plain;
};

World& TheWorld()
{
    static World world;
    return world;
}

// The body as our client delivers it; empty on failure.
QByteArray ClientDownload()
{
    World& w = TheWorld();
    Network::HttpRequestInfo info;
    info.url = QUrl(QString::fromLatin1(w.nginx.Url("/body.bin")));
    QEventLoop loop;
    const auto request = w.client->CreateRequest(info, {});
    QByteArray body;
    QObject::connect(dynamic_cast<Network::HttpRequestPrivate*>(request.get()),
                     &Network::HttpRequestPrivate::requestFinished, &loop, [&](Network::HttpResultPtr result) {
                         if (result->GetError() == Network::NoError && result->GetData())
                             body = *result->GetData();
                         loop.quit();
                     });
    w.client->Get(request);
    loop.exec();
    return body;
}

// Curl's side: the body into a string reserved from the announced length.
struct CurlBody
{
    CURL* curl = nullptr;
    std::string body;
};

size_t CurlSink(char* data, size_t size, size_t count, void* target)
{
    auto* sink = static_cast<CurlBody*>(target);
    if (sink->body.empty()) {
        curl_off_t announced = -1;
        if (curl_easy_getinfo(sink->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK && announced > 0)
            sink->body.reserve(static_cast<size_t>(announced));
    }
    sink->body.append(data, size * count);
    return size * count;
}

// The body as curl delivers it; empty on failure.
std::string CurlDownload()
{
    const QByteArray url = TheWorld().nginx.Url("/body.bin");
    CurlBody sink;
    sink.curl = curl_easy_init();
    curl_easy_setopt(sink.curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(sink.curl, CURLOPT_WRITEFUNCTION, CurlSink);
    curl_easy_setopt(sink.curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(sink.curl, CURLOPT_NOPROXY, "*");
    if (curl_easy_perform(sink.curl) != CURLE_OK)
        sink.body.clear();
    curl_easy_cleanup(sink.curl);
    return std::move(sink.body);
}

QByteArray OurLzmaDecode()
{
    return LZMA::UnCompress(TheWorld().lzma, 640 << 20);
}

// liblzma's side into a buffer of the known size (plus one byte to see an overrun); the
// decoded length, or -1 on failure.
long long LiblzmaDecode(std::vector<uint8_t>& out)
{
    const World& w = TheWorld();
    out.resize(static_cast<size_t>(w.plain.size()) + 1);
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_decoder(&stream, UINT64_MAX) != LZMA_OK)
        return -1;
    stream.next_in = reinterpret_cast<const uint8_t*>(w.lzma.constData());
    stream.avail_in = static_cast<size_t>(w.lzma.size());
    stream.next_out = out.data();
    stream.avail_out = out.size();
    const lzma_ret result = lzma_code(&stream, LZMA_FINISH);
    const long long decoded = result == LZMA_STREAM_END || result == LZMA_OK ? static_cast<long long>(stream.total_out)
                                                                             : -1;
    lzma_end(&stream);
    return decoded;
}

void BM_ClientDownload(benchmark::State& state)
{
    for (auto _ : state)
        if (ClientDownload().size() != kBodySize)
            state.SkipWithError("download failed");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kBodySize));
}

void BM_CurlDownload(benchmark::State& state)
{
    for (auto _ : state)
        if (CurlDownload().size() != static_cast<size_t>(kBodySize))
            state.SkipWithError("curl download failed");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kBodySize));
}

void BM_LzmaDecode(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(OurLzmaDecode());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(TheWorld().plain.size()));
}

void BM_LiblzmaAloneDecode(benchmark::State& state)
{
    std::vector<uint8_t> out;
    for (auto _ : state)
        benchmark::DoNotOptimize(LiblzmaDecode(out));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(TheWorld().plain.size()));
}

BENCHMARK(BM_ClientDownload)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_CurlDownload)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_LzmaDecode)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LiblzmaAloneDecode)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Both sides must deliver the served bytes before anything is timed.
void RequireSameResults()
{
    const World& w = TheWorld();
    const std::string expected(w.body.constData(), static_cast<size_t>(w.body.size()));
    const QByteArray ours = ClientDownload();
    bench_goal::requireSame(ours.size() == kBodySize && std::string(ours.constData(), size_t(ours.size())) == expected,
                            "the downloaded body (our client)");
    bench_goal::requireSame(CurlDownload() == expected, "the downloaded body (curl)");
    std::vector<uint8_t> out;
    const QByteArray decoded = OurLzmaDecode();
    bench_goal::requireSame(decoded == w.plain, "the LZMA-decoded text (ours)");
    bench_goal::requireSame(LiblzmaDecode(out) == w.plain.size() &&
                                std::equal(w.plain.begin(), w.plain.end(), out.begin()),
                            "the LZMA-decoded text (liblzma)");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!TheWorld().ready) {
        std::fprintf(stderr, "nginx did not start: %s\n", TheWorld().nginx.Error().toStdString().c_str());
        return 2;
    }
    RequireSameResults();
    benchmark::RunSpecifiedBenchmarks();
    using bench_goal::Direction;
    // Throughput ratios: the peer's time over ours.
    const auto download = bench_goal::pairedSecondsPerCall(ClientDownload, CurlDownload, 9, 0.3);
    bench_goal::ratio("http_download", "curl", download.second / download.first, Direction::AtLeast, 0.8,
                      "throughput, 64 MiB over loopback");
    std::vector<uint8_t> out;
    const auto lzma = bench_goal::pairedSecondsPerCall(OurLzmaDecode, [&] { return LiblzmaDecode(out); });
    bench_goal::ratio("lzma_decode", "liblzma", lzma.second / lzma.first, Direction::AtLeast, 0.8, "throughput");
    curl_global_cleanup();
    return 0;
}
