#include "core/resources/BaseResource.h"

#include <boost/make_shared.hpp>

namespace Resources {

BaseResource::BaseResource()
    : impl_(boost::make_shared<Impl>(this))
{
}

BaseResource::~BaseResource() = default;

boost::signals2::connection BaseResource::ConnectStatusChanged(const ResourceCallback& callback)
{
    const boost::shared_ptr<Impl> impl = impl_;
    return ConnectAndCall(impl->statusChanged, callback, true);
}

boost::signals2::connection BaseResource::ConnectReady(const ResourceCallback& callback)
{
    const boost::shared_ptr<Impl> impl = impl_;
    return ConnectAndCall(impl->ready, callback, static_cast<bool>(GetData()));
}

boost::signals2::connection BaseResource::ConnectAndCall(ResourceSignal& signal,
                                                         const ResourceCallback& callback, bool callNow)
{
    if (!callback)
        return boost::signals2::connection();
    const boost::shared_ptr<IResourceProvider> keepAlive = weak_from_this().lock();
    if (callNow)
        callback();
    return signal.connect(callback);
}

bool BaseResource::EmitKeepingAlive(ResourceSignal& signal)
{
    // A receiver may release the last reference to the resource; holding one here keeps the
    // signal and the object alive until the emission has returned.
    const boost::shared_ptr<IResourceProvider> keepAlive = weak_from_this().lock();
    const boost::shared_ptr<Impl> impl = impl_;
    signal();
    return keepAlive ? keepAlive.use_count() > 1 : impl.use_count() > 1;
}

void BaseResource::NotifyChanged()
{
    if (!EmitKeepingAlive(impl_->statusChanged))
        return;
    if (GetStatus()->state == ResourceStatus::Ready)
        EmitKeepingAlive(impl_->ready);
}

} // namespace Resources
