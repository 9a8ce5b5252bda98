#include "directory/lists/SpecifyFilterFrame.h"

#include "cartography/screen/CurrentLocationPoint.h"
#include "cartography/screen/IReferencePoint.h"
#include "directory/lists/FrameSupport.h"
#include "directory/lists/SpecifyFilterWidget.h"
#include "location/position/Magic.h"
#include "search/filters/FiltersWrapper.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"

#include <boost/make_shared.hpp>

namespace Directory {

SpecifyFilterFrame::SpecifyFilterFrame() : ScreenFrame("SpecifyFilterFrame") {}

SpecifyFilterFrame::~SpecifyFilterFrame()
{
    job_.Cancel();
}

void SpecifyFilterFrame::Register()
{
    ScreenFrame::Register();
    System::ComponentPrivate::RegisterInterface<SpecifyFilterFrame>(this);
    RegisterNames("out_of_history", "route_point_picker");
}

System::UIString SpecifyFilterFrame::GetCaption()
{
    return System::UIString("SpecifyFilterFrame", "Specify result");
}

System::UIString SpecifyFilterFrame::GetConfirmButtonText()
{
    return System::UIString("SpecifyFilterFrame", "OK");
}

System::AnimationSettings SpecifyFilterFrame::GetAnimationSettings()
{
    System::AnimationSettings settings;
    settings.keepContextPanel = 1;
    settings.contextMenu = 2;
    settings.option10 = 1;
    return settings;
}

QGraphicsWidget* SpecifyFilterFrame::GetWidget()
{
    if (widget_ == nullptr && EnsureScreenWidget(widget_, this) != nullptr) {
        if (auto* object = dynamic_cast<QObject*>(widget_))
            connect(object, SIGNAL(SignalFilterToggled(QString, QString, bool)), this,
                    SLOT(OnFilterToggled(QString, QString, bool)));
    }
    return widget_ != nullptr ? widget_->GetWidget() : nullptr;
}

bool SpecifyFilterFrame::OnBack()
{
    if (!loading_ && widget_ != nullptr)
        widget_->Apply();
    return true;
}

void SpecifyFilterFrame::Show(const Result& result)
{
    const auto data = boost::make_shared<InternalData>();
    data->result = boost::make_shared<Result>(result);
    ShowFrameWithData(*this, data);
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

void SpecifyFilterFrame::GoBack()
{
    if (const boost::shared_ptr<System::IScreenManager> screens = Resolve<System::IScreenManager>())
        screens->ShowPreviousFrame(1);
}

bool SpecifyFilterFrame::LoadFilters(int, const bool&, boost::shared_ptr<LoadingResult>&,
                                     const boost::shared_ptr<Core::FiltersWrapper>& filters)
{
    if (filters)
        filters->Refresh();
    return true;
}

void SpecifyFilterFrame::OnShowing(const System::SwitchFrameContextPtr&)
{
    const boost::shared_ptr<Core::FiltersWrapper> filters = GetFilters();
    if (!filters || filters->HasFilterList()) {
        ShowFilters();
        return;
    }
    loading_ = true;
    job_.Start([filters](int id, const bool& cancel,
                         boost::shared_ptr<LoadingResult>& result) { return LoadFilters(id, cancel, result, filters); },
               this, SLOT(OnLoadingFinished(int)));
}

void SpecifyFilterFrame::OnShown(const System::SwitchFrameContextPtr&)
{
    if (loading_ && widget_ != nullptr)
        widget_->ShowLoading();
}

void SpecifyFilterFrame::OnHidden(const System::SwitchFrameContextPtr&)
{
    if (widget_ != nullptr) {
        QGraphicsWidget* item = widget_->GetWidget();
        widget_ = nullptr;
        DisposeScreenWidget(item);
    }
    if (loading_) {
        job_.Cancel();
        loading_ = false;
    }
}

void SpecifyFilterFrame::OnLoadingFinished(int)
{
    const int state = GetState();
    if (state == Hiding || state == Hidden) {
        if (widget_ != nullptr)
            widget_->HideLoading();
        return;
    }
    loading_ = false;
    ShowFilters();
}

void SpecifyFilterFrame::ShowFilters()
{
    const boost::shared_ptr<Result> current = GetResult();
    if (widget_ == nullptr || !current)
        return;
    const auto copy = boost::make_shared<Result>();
    copy->filters = current->filters;
    copy->sortOrder = current->sortOrder;
    int status = Cartography::LocationPointMade;
    Cartography::MakeCurrentLocationPoint(Location::Magic::instance().goodAccuracyMeters, &status);
    const bool distanceAllowed = current->distanceSortAllowed ? *current->distanceSortAllowed
                                                              : status != Cartography::LocationOutsideCity;
    if (!distanceAllowed && current->sortOrder.type == 2) {
        copy->sortOrder = SortOrder();
        current->sortOrder = SortOrder();
    }
    widget_->HideLoading();
    widget_->Fill({copy, distanceAllowed});
}

void SpecifyFilterFrame::OnFilterToggled(const QString&, const QString&, bool)
{
    if (const boost::shared_ptr<Core::FiltersWrapper> filters = GetFilters())
        filters->ClearCaption();
}

void SpecifyFilterFrame::PassLocalData(System::IFrameContextContainer<System::IFrameLocalData>& from,
                                       System::IFrameContextContainer<System::IFrameLocalData>& to)
{
    if (const auto point = from.Get<Cartography::IReferencePoint::Data>())
        to.Set(point);
}

} // namespace Directory
