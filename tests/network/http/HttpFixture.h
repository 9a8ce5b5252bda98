#pragma once

#include "network/http/HttpClient.h"
#include "tests/network/http/FakeDevice.h"
#include "network/http/IHttpRequestPrivate.h"
#include "network/http/IHttpResult.h"
#include "system/registry/ComponentRegistry.h"
#include "tests/core/settings/SettingsFixture.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QObject>

#include <vector>

namespace TestSupport {

// What a request reported: its progress results and its final result.
struct Outcome : QObject
{
    Q_OBJECT
public:
    std::vector<Network::HttpResultPtr> progress;
    std::vector<Network::HttpResultPtr> finals;
    Network::HttpResultPtr Final() const { return finals.empty() ? Network::HttpResultPtr() : finals.back(); }

public slots:
    void OnProgress(Network::HttpResultPtr result) { progress.push_back(result); }
    void OnFinished(Network::HttpResultPtr result) { finals.push_back(result); }
};

// A temporary home with the settings, an online device and the HTTP client registered, and
// a loopback server.
class HttpHome : public SettingsComponentHome
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The client under test; registered by SetUp.
    virtual Network::HttpClient* MakeClient() { return new Network::HttpClient; }

    Network::HttpClient& Client() { return *client_; }
    // A request for the server's `path`, watched by `outcome`.
    Network::IHttpRequestPrivatePtr Make(const QByteArray& path, Outcome& outcome);
    // Sends `request` with GET and waits for its final result.
    Network::HttpResultPtr Get(const Network::IHttpRequestPrivatePtr& request, Outcome& outcome);
    // GET of `path` with default options; waits for its final result.
    Network::HttpResultPtr Fetch(const QByteArray& path);
    void SetNetworkSetting(const QString& key, const QVariant& value);

    LoopbackHttpServer server_;
    FakeDevice* device_ = nullptr;
    Network::HttpClient* client_ = nullptr;
    Outcome lastOutcome_;
};

} // namespace TestSupport
