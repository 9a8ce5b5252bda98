#pragma once

#include "network/http/IHttpClient.h"
#include "system/registry/QZComponentBase.h"

#include <QNetworkReply>

#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>

class QNetworkAccessManager;

namespace Network {

class HttpRequestPrivate;

// The HTTP client component over Qt networking: sends GET, HEAD and POST requests with their
// headers and reports each answer through the request's `requestFinished`. Submissions from
// any thread are handed to the component's thread (queued); the transfer, the tables and the
// request's signals live there. A submitted request is kept alive until it ended.
class HttpClient : public System::QZComponentBase, public IHttpClient
{
    Q_OBJECT
    Q_INTERFACES(Network::IHttpClient)

public:
    static const std::string ComponentName;   // "HttpClient"

    HttpClient();
    ~HttpClient() override;

    void Initialize() override {}
    void Register() override;
    // Aborts every running transfer and drops the network access manager.
    void Deinitialize() override;

    IHttpRequestPrivatePtr CreateRequest(const HttpRequestInfo& info,
                                         const boost::shared_ptr<QIODevice>& output) override;
    void Post(const IHttpRequestPrivatePtr& request, const QByteArrayPtr& body) override;
    void Get(const IHttpRequestPrivatePtr& request) override;
    void Head(const IHttpRequestPrivatePtr& request) override;

private:
    void Submit(const IHttpRequestPrivatePtr& request, HttpMethod method, const QByteArrayPtr& body);
    void Start(const boost::shared_ptr<HttpRequestPrivate>& request);
    void OnReplyFinished(QNetworkReply* reply);

    std::unique_ptr<QNetworkAccessManager> manager_;                          // component thread only
    std::map<QNetworkReply*, boost::shared_ptr<HttpRequestPrivate>> active_;  // component thread only
};

// The client's code for a transfer failure of Qt networking.
NetworkError ToNetworkError(QNetworkReply::NetworkError error);

} // namespace Network
