#pragma once

#include "core/resources/IResource.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/signal.hpp>

namespace Resources {

// A notification signal of the resource layer; it carries its own mutex, so connecting and
// disconnecting are safe from any thread.
using ResourceSignal = boost::signals2::signal<void()>;

// The notification machinery of resources: status-change and readiness signals, held in a
// private record that dies with the resource and so disconnects every callback.
// Derived classes replace their status, then call NotifyChanged on the resource's thread.
class BaseResource : public IResource
{
public:
    BaseResource();
    ~BaseResource() override;

    boost::signals2::connection ConnectStatusChanged(const ResourceCallback& callback) override;
    boost::signals2::connection ConnectReady(const ResourceCallback& callback) override;

protected:
    // Emits the status change, then readiness when the status is Ready, keeping the resource
    // alive during each emission. When a receiver drops the last reference to it, readiness
    // is not emitted and the resource is destroyed as this returns: callers call it last.
    void NotifyChanged();

    // Emits `signal` keeping the resource alive meanwhile. Answers false when a receiver
    // released the last reference: the resource is then destroyed as this returns, and the
    // caller must return at once without touching the object.
    bool EmitKeepingAlive(ResourceSignal& signal);

    // Calls `callback` once at once when `callNow`, then connects it at the back of `signal`.
    // The resource stays alive during the immediate call. An empty callback connects nothing
    // and answers an empty connection.
    boost::signals2::connection ConnectAndCall(ResourceSignal& signal, const ResourceCallback& callback,
                                               bool callNow);

private:
    struct Impl : boost::enable_shared_from_this<Impl>
    {
        explicit Impl(BaseResource* owner_) : owner(owner_) {}
        BaseResource* owner;   // not owning
        ResourceSignal statusChanged;
        ResourceSignal ready;
    };

    const boost::shared_ptr<Impl> impl_;
};

} // namespace Resources
