#pragma once

#include "core/resources/BaseResource.h"

#include <QObject>

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Network {
class IHttpResponseHeader;
}

namespace Resources {

// A resource fetched over HTTP. It passes once from loading to ready or failed; its HTTP code
// and response header are set at most once, when the answer arrives. Lives on the thread of
// the HTTP service; its notifications fire there.
class IHttpResource : public BaseResource
{
public:
    // Set when an answer without error arrived (0 when that answer had no header).
    virtual boost::optional<std::uint32_t> GetHttpCode() const = 0;
    // Empty until an answer arrived.
    virtual boost::shared_ptr<Network::IHttpResponseHeader> GetResponseHeader() const = 0;
    // Both call `callback` at once when the value is already known, then whenever it changes.
    // An empty callback connects nothing and answers an empty connection.
    virtual boost::signals2::connection ConnectHttpCode(const ResourceCallback& callback) = 0;
    virtual boost::signals2::connection ConnectResponseHeader(const ResourceCallback& callback) = 0;
};

} // namespace Resources

Q_DECLARE_INTERFACE(Resources::IHttpResource, "Resources::IHttpResource")
