#pragma once

#include "network/http/IHttpClient.h"
#include "system/registry/QZComponentBase.h"
#include "system/strings/UIString.h"

#include <QList>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>

namespace Network {

class HttpClientPrivate;
class HttpRequestPrivate;

// The HTTP client component ("HttpClient"). Holds every submitted request until the
// connection permission allows network use (online: at once; offline: the request fails with
// ConnectionForbidden; Ask: once the user answered the question dialog of the first
// IConnectionDialogs component, refused where there is none), hands it to its executor,
// follows redirects (checking the permission again) and forgets a request once it ended. Lives on the GUI thread; submissions from other
// threads are carried over to it. After the application's aboutToQuit, waiting and new
// requests end with OperationCanceled.
class HttpClient : public System::QZComponentBase, public IHttpClient
{
    Q_OBJECT
    Q_INTERFACES(Network::IHttpClient)

public:
    static const std::string ComponentName;   // "HttpClient"

    HttpClient();
    ~HttpClient() override;

    void Initialize() override;
    void Register() override;
    // Stops the session timer, aborts the executor's transfers and deletes it.
    void Deinitialize() override;

    IHttpRequestPrivatePtr CreateRequest(const HttpRequestInfo& info,
                                         const boost::shared_ptr<QIODevice>& output) override;
    void Post(const IHttpRequestPrivatePtr& request, const boost::shared_ptr<QIODevice>& body) override;
    void Post(const IHttpRequestPrivatePtr& request, const QByteArrayPtr& body) override;
    void Get(const IHttpRequestPrivatePtr& request) override;
    void Head(const IHttpRequestPrivatePtr& request) override;
    void Restart() override;
    void ForceConnect() override;
    bool IsConnectionPermissionConfigurable() override { return false; }
    bool IsConnectionAllowed() override;
    // Automatically while the device manager reports the device online, Never otherwise.
    ConnectionPermission GetConnectionPermission() override;
    void SetConnectionPermission(ConnectionPermission value, bool onlyRaise) override;
    bool SupportsSsl() override;

    // Requests handed to the executor and not yet ended.
    int ActiveCount() const { return static_cast<int>(active_.size()); }

signals:
    void SignalDataReadProgress(qint64 bytes);
    void SignalConnectionForbidden(Network::NetworkError error);
    void SignalConnectionAllowed();
    void SignalProcess(Network::HttpRequestPrivatePtr request);
    void SignalAbort();
    void ForcedConnectDecided(bool allowed);
    void SignalAboutToShowConnectDlg();
    void SignalConnectionPermissionChanged();

public slots:
    void OnApplicationAboutToClose();
    void OnForcedDecisionMade(Network::ConnectionPermission cp);
    void OnCheckConnectionPermission();
    void OnSignalProcess(Network::HttpRequestPrivatePtr request);
    void OnDataReadProgress(qint64 bytes_received);
    void OnSignalFinished(Network::HttpRequestPrivate* request);
    void OnSignalError(Network::NetworkError error, Network::HttpRequestPrivate* request);
    void OnRedirect(Network::HttpRequestPrivate* request, QString new_url);
    void OnSessionTimer();
    void OnActivate(bool active);
    void OnConnectionAllowed();
    void OnConnectionForbidden(Network::NetworkError error);
    void OnConnectionLater();

private:
    void Submit(const IHttpRequestPrivatePtr& request, HttpMethod method);
    void CheckConnectionPermission(const System::UIString& reason);
    void SubmitRequest(const HttpRequestPrivatePtr& request);
    static bool Allows(ConnectionPermission permission);

    HttpClientPrivate* executor_ = nullptr;                                // owned; GUI thread only
    std::map<HttpRequestPrivate*, HttpRequestPrivatePtr> active_;          // GUI thread only
    QList<HttpRequestPrivatePtr> waiting_;                                 // GUI thread only
    QPointer<QObject> requestDialog_;                                      // the open question; GUI thread only
    System::UIString requestReason_;                                       // its reason; GUI thread only
    QTimer sessionTimer_;
    int rememberedPermission_ = 0;
    bool closing_ = false;                                                 // GUI thread only
};

} // namespace Network
