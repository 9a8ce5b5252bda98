#include "directory/lists/SpecifyFilterFrame.h"

#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"

#include <boost/make_shared.hpp>

namespace Directory {

SpecifyFilterFrame::SpecifyFilterFrame() : ScreenFrame("SpecifyFilterFrame") {}

void SpecifyFilterFrame::Register()
{
    ScreenFrame::Register();
    System::ComponentPrivate::RegisterInterface<SpecifyFilterFrame>(this);
}

System::UIString SpecifyFilterFrame::GetCaption()
{
    return System::UIString("SpecifyFilterFrame", "Specify result");
}

void SpecifyFilterFrame::Show(const Result& result)
{
    const auto data = boost::make_shared<InternalData>();
    data->result = boost::make_shared<Result>(result);
    const System::IFrameContextPtr context = System::MakeFrameContext();
    context->internalData = data;
    const System::IScreenFramePtr self = System::ResolveById<System::IScreenFrame>(GetId());
    const boost::shared_ptr<System::IScreenManager> screens = Resolve<System::IScreenManager>();
    if (self && screens)
        screens->ShowScreenFrame(self, context, 1, QVariant());
}

boost::shared_ptr<SpecifyFilterFrame::Result> SpecifyFilterFrame::GetResult() const
{
    const System::IFrameContextPtr context = GetContext();
    const auto data = context ? boost::dynamic_pointer_cast<InternalData>(context->internalData)
                              : boost::shared_ptr<InternalData>();
    return data ? data->result : boost::shared_ptr<Result>();
}

boost::shared_ptr<Core::FiltersWrapper> SpecifyFilterFrame::GetFilters() const
{
    const boost::shared_ptr<Result> result = GetResult();
    return result ? result->filters : boost::shared_ptr<Core::FiltersWrapper>();
}

void SpecifyFilterFrame::SetFilters(const boost::shared_ptr<Core::FiltersWrapper>& filters)
{
    if (const boost::shared_ptr<Result> result = GetResult())
        result->filters = filters;
}

SortOrder SpecifyFilterFrame::GetSortOrder() const
{
    const boost::shared_ptr<Result> result = GetResult();
    return result ? result->sortOrder : SortOrder();
}

void SpecifyFilterFrame::SetSortOrder(const SortOrder& order)
{
    if (const boost::shared_ptr<Result> result = GetResult())
        result->sortOrder = order;
}

} // namespace Directory
