#include "cartography/screen/ReferencePointImpl.h"

#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"

#include <boost/make_shared.hpp>

namespace Cartography {

namespace {

// The local data of the current frame switch; null without a screen manager or a switch.
System::IFrameContextContainer<System::IFrameLocalData>* CurrentLocalData()
{
    const auto managers = ResolveList<System::IScreenManager>(std::string(), 1);
    return managers.empty() ? nullptr : managers.front()->GetLocalData();
}

} // namespace

ReferencePointImpl::ReferencePointImpl() : QZComponentBase("ReferencePointImpl") {}

void ReferencePointImpl::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<IReferencePoint>(this);
}

void ReferencePointImpl::SetData(const Data& data)
{
    SetSharedData(boost::make_shared<Data>(data));
}

void ReferencePointImpl::SetSharedData(const boost::shared_ptr<Data>& data)
{
    if (auto* local = CurrentLocalData())
        local->Set<Data>(data);
}

void ReferencePointImpl::SetPoint(const System::IActiveObjectPtr& object)
{
    SetPointWithRadius(object, 0, Data::Undefined);
}

void ReferencePointImpl::SetPointWithRadius(const System::IActiveObjectPtr& object, const int& radius, int kind)
{
    SetSharedData(boost::make_shared<Data>(object, radius, kind));
}

boost::shared_ptr<IReferencePoint::Data> ReferencePointImpl::GetData()
{
    auto* local = CurrentLocalData();
    return local ? local->Get<Data>() : boost::shared_ptr<Data>();
}

} // namespace Cartography
