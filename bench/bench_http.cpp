// Download throughput of the HTTP client against libcurl, both fetching the same 64 MiB body
// from a local nginx over loopback; and LZMA-alone body decoding against liblzma's
// lzma_alone_decoder on the same bytes. Downloads are timed by the wall clock. The ratios
// (ours / reference) are printed last.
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

#include <cstdio>
#include <map>
#include <memory>

namespace {

const int kBodySize = 64 << 20;

struct World
{
    World()
    {
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        QByteArray body(kBodySize, '\0');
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
        lzmaSize = text.size();
    }
    TestSupport::NginxServer nginx;
    bool ready = false;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders;
    Network::HttpClient* client = nullptr;
    QByteArray lzma;
    int lzmaSize = 0;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_ClientDownload(benchmark::State& state)
{
    World& w = TheWorld();
    if (!w.ready) {
        state.SkipWithError(w.nginx.Error().toStdString().c_str());
        return;
    }
    Network::HttpRequestInfo info;
    info.url = QUrl(QString::fromLatin1(w.nginx.Url("/body.bin")));
    for (auto _ : state) {
        QEventLoop loop;
        const auto request = w.client->CreateRequest(info, {});
        int size = -1;
        QObject::connect(dynamic_cast<Network::HttpRequestPrivate*>(request.get()),
                         &Network::HttpRequestPrivate::requestFinished, &loop, [&](Network::HttpResultPtr result) {
                             size = result->GetError() == Network::NoError ? result->GetData()->size() : -1;
                             loop.quit();
                         });
        w.client->Get(request);
        loop.exec();
        if (size != kBodySize)
            state.SkipWithError("download failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kBodySize));
}

size_t CurlSink(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

void BM_CurlDownload(benchmark::State& state)
{
    World& w = TheWorld();
    if (!w.ready) {
        state.SkipWithError(w.nginx.Error().toStdString().c_str());
        return;
    }
    const QByteArray url = w.nginx.Url("/body.bin");
    for (auto _ : state) {
        std::string body;
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CurlSink);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
        if (curl_easy_perform(curl) != CURLE_OK || body.size() != static_cast<size_t>(kBodySize))
            state.SkipWithError("curl download failed");
        curl_easy_cleanup(curl);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kBodySize));
}

void BM_LzmaDecode(benchmark::State& state)
{
    World& w = TheWorld();
    for (auto _ : state) {
        const QByteArray out = LZMA::UnCompress(w.lzma, 640 << 20);
        if (out.size() != w.lzmaSize)
            state.SkipWithError("decoded size differs");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(w.lzmaSize));
}

void BM_LiblzmaAloneDecode(benchmark::State& state)
{
    World& w = TheWorld();
    std::vector<uint8_t> out(static_cast<size_t>(w.lzmaSize) + 1);
    for (auto _ : state) {
        lzma_stream stream = LZMA_STREAM_INIT;
        lzma_alone_decoder(&stream, UINT64_MAX);
        stream.next_in = reinterpret_cast<const uint8_t*>(w.lzma.constData());
        stream.avail_in = static_cast<size_t>(w.lzma.size());
        stream.next_out = out.data();
        stream.avail_out = out.size();
        const lzma_ret result = lzma_code(&stream, LZMA_FINISH);
        if ((result != LZMA_STREAM_END && result != LZMA_OK) || stream.total_out != static_cast<uint64_t>(w.lzmaSize))
            state.SkipWithError("liblzma failed");
        lzma_end(&stream);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(w.lzmaSize));
}

BENCHMARK(BM_ClientDownload)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_CurlDownload)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_LzmaDecode)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LiblzmaAloneDecode)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps each benchmark's throughput for the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto found = run.counters.find("bytes_per_second");
            if (found != run.counters.end() && !run.error_occurred)
                rates[run.benchmark_name().substr(0, run.benchmark_name().find('/'))] = found->second.value;
        }
    }
    std::map<std::string, double> rates;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ratio = [&](const char* ours, const char* reference) {
        const auto a = reporter.rates.find(ours);
        const auto b = reporter.rates.find(reference);
        if (a != reporter.rates.end() && b != reporter.rates.end() && b->second > 0)
            std::printf("%s / %s throughput: %.2f\n", ours, reference, a->second / b->second);
    };
    ratio("BM_ClientDownload", "BM_CurlDownload");
    ratio("BM_LzmaDecode", "BM_LiblzmaAloneDecode");
    curl_global_cleanup();
    return 0;
}
