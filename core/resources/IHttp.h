#pragma once

#include <QObject>

#include <boost/shared_ptr.hpp>

namespace Resources {

class HttpRequest;
class IHttpResource;

// The HTTP service of the resource layer, a component of the registry. `Request` may be
// called from any thread and returns at once: a new resource that fills in as the answer
// comes, or an empty pointer for an empty request. The caller owns the resource; dropping it
// before the answer drops the answer.
class IHttp
{
public:
    virtual ~IHttp() = default;
    virtual boost::shared_ptr<IHttpResource> Request(const boost::shared_ptr<HttpRequest>& request) = 0;
};

} // namespace Resources

Q_DECLARE_INTERFACE(Resources::IHttp, "IHttp")
