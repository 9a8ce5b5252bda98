#pragma once

#include "core/resources/ParsedUrl.h"
#include "core/resources/ResourceStatus.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/function.hpp>
#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include <string>

namespace Resources {

class IBinaryData;

// A callback of the resource layer's notifications.
using ResourceCallback = boost::function<void()>;

// Something that serves resources. Always owned by a boost::shared_ptr, so it can hand out
// shared pointers to itself.
class IResourceProvider : private boost::noncopyable,
                          public boost::enable_shared_from_this<IResourceProvider>
{
public:
    virtual ~IResourceProvider() = default;
    virtual ParsedUrl MapUrl(const ParsedUrl& url) const = 0;
    // Empty when the provider has none.
    virtual boost::shared_ptr<IResourceProvider> GetNestedProvider() const = 0;
};

// A fetched thing whose status, data and notifications change on the thread that owns it.
// Callbacks run on the thread that emits; a callback may release the resource.
class IResource : public IResourceProvider
{
public:
    // What identifies the resource (for an HTTP resource, the `full` text of its URL).
    virtual const std::string& GetKey() const = 0;
    virtual const ParsedUrl& GetUrl() const = 0;
    // Never empty.
    virtual ResourceStatusPtr GetStatus() const = 0;
    // Empty until data has arrived.
    virtual boost::shared_ptr<IBinaryData> GetData() const = 0;
    // Calls `callback` once at once, then on every status change.
    virtual boost::signals2::connection ConnectStatusChanged(const ResourceCallback& callback) = 0;
    // Calls `callback` at once when data is there, then whenever the resource becomes ready.
    virtual boost::signals2::connection ConnectReady(const ResourceCallback& callback) = 0;
};

} // namespace Resources
