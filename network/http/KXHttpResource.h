#pragma once

#include "core/resources/IHttpResource.h"
#include "network/http/HttpTypes.h"

#include <QObject>

namespace Network {

// A resource fetched by the HTTP resource component. Starts loading (state 1, 0 of 100
// done); its slot receives the request's final result once and turns it ready or failed.
// Lives on the component's thread: its members change and its signals fire there only.
// Always owned by a boost::shared_ptr.
class KXHttpResource : public QObject, public Resources::IHttpResource
{
    Q_OBJECT
    Q_INTERFACES(Resources::IHttpResource)

public:
    explicit KXHttpResource(const Resources::ParsedUrl& url);
    ~KXHttpResource() override;

    Resources::ParsedUrl MapUrl(const Resources::ParsedUrl& url) const override { return url; }
    boost::shared_ptr<Resources::IResourceProvider> GetNestedProvider() const override { return {}; }
    const std::string& GetKey() const override { return url_.full; }
    const Resources::ParsedUrl& GetUrl() const override { return url_; }
    Resources::ResourceStatusPtr GetStatus() const override { return status_; }
    boost::shared_ptr<Resources::IBinaryData> GetData() const override { return data_; }
    boost::optional<std::uint32_t> GetHttpCode() const override { return httpCode_; }
    HttpResponseHeaderPtr GetResponseHeader() const override { return responseHeader_; }
    boost::signals2::connection ConnectHttpCode(const Resources::ResourceCallback& callback) override;
    boost::signals2::connection ConnectResponseHeader(const Resources::ResourceCallback& callback) override;

public slots:
    // An empty result or one with an error fails the resource; the resource may be destroyed
    // by a receiver of its notifications before this returns.
    void OnRequestFinished(Network::HttpResultPtr result);

private:
    const Resources::ParsedUrl url_;
    Resources::ResourceStatusPtr status_;
    boost::shared_ptr<Resources::IBinaryData> data_;
    boost::optional<std::uint32_t> httpCode_;
    HttpResponseHeaderPtr responseHeader_;
    Resources::ResourceSignal httpCodeChanged_;
    Resources::ResourceSignal responseHeaderChanged_;
};

} // namespace Network
