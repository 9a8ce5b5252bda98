#include "tests/network/http/HttpFixture.h"

#include "core/settings/ISettings.h"
#include "tests/core/settings/SettingsFakes.h"
#include "network/http/DownloadLimit.h"
#include "system/registry/Resolve.h"

#include <QNetworkProxy>

namespace TestSupport {

void HttpHome::SetUp()
{
    SettingsComponentHome::SetUp();
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    Network::DownloadLimit::Reset();
    Add(new FakePhoneModel(QStringLiteral("device-1")));   // the settings build the user id from it
    device_ = Add(new FakeDevice);
    client_ = Add(MakeClient());
    Resolve<Network::IHttpClient>();   // initialises the client
}

void HttpHome::TearDown()
{
    client_->Deinitialize();
    Network::DownloadLimit::Reset();
    SettingsComponentHome::TearDown();
}

void HttpHome::SetNetworkSetting(const QString& key, const QVariant& value)
{
    Core::GetSettingEntry(QStringLiteral("Network"), Core::ScopeGlobal)->SetValue(key, value);
}

Network::IHttpRequestPrivatePtr HttpHome::Make(const QByteArray& path, Outcome& outcome)
{
    Network::HttpRequestInfo info;
    info.url = QUrl(QString::fromLatin1(server_.Url(path)));
    const Network::IHttpRequestPrivatePtr request = client_->CreateRequest(info, {});
    QObject::connect(request->AsQObject(), SIGNAL(requestFinished(Network::HttpResultPtr)), &outcome,
                     SLOT(OnFinished(Network::HttpResultPtr)));
    QObject::connect(request->AsQObject(), SIGNAL(SignalDataReadProgress(Network::HttpResultPtr)), &outcome,
                     SLOT(OnProgress(Network::HttpResultPtr)));
    return request;
}

Network::HttpResultPtr HttpHome::Get(const Network::IHttpRequestPrivatePtr& request, Outcome& outcome)
{
    client_->Get(request);
    WaitUntil([&] { return !outcome.finals.empty(); });
    return outcome.Final();
}

Network::HttpResultPtr HttpHome::Fetch(const QByteArray& path)
{
    lastOutcome_.progress.clear();
    lastOutcome_.finals.clear();
    return Get(Make(path, lastOutcome_), lastOutcome_);
}

} // namespace TestSupport
