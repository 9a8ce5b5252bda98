#include "app/screens/ComplexGroupFrame.h"

#include "app/screens/FrameSupport.h"
#include "cartography/screen/IReferencePoint.h"
#include "statistics/KXBusinessStat.h"
#include "statistics/YellowClickGlobalData.h"
#include "system/registry/Resolve.h"
#include "ui/framework/ActiveObjectComplexGroupScreen.h"
#include "ui/framework/WidgetFactory.h"

ComplexGroupFrame::ComplexGroupFrame()
    : ScreenFrame("ComplexGroupFrame")
{
}

void ComplexGroupFrame::Register()
{
    ScreenFrame::Register();
    RegisterNames("complex_group_frame", "route_point_picker", "tabbar_tab_dont_changed",
                  "expand_composite_objects_when_picking_point");
}

System::AnimationSettings ComplexGroupFrame::GetAnimationSettings()
{
    System::AnimationSettings settings;
    settings.menuKey = 2;
    return settings;
}

QGraphicsWidget* ComplexGroupFrame::GetWidget()
{
    return AppScreens::FactoryWidget(widget_, this);
}

void ComplexGroupFrame::PassLocalData(System::IFrameContextContainer<System::IFrameLocalData>& from,
                                      System::IFrameContextContainer<System::IFrameLocalData>& to)
{
    if (const auto point = from.Get<Cartography::IReferencePoint::Data>())
        to.Set(point);
}

void ComplexGroupFrame::OnContextSet()
{
    const System::IFrameContextPtr context = GetContext();
    if (!context || !GetWidget())
        return;
    if (const auto* data =
            dynamic_cast<const System::ActiveObjectComplexGroup::InternalFrameData*>(context->internalData.get())) {
        widget_->SetData(data->groupCaption, data->objects);
        caption_ = data->caption;
    }
    const auto click = Statistics::YellowClickGlobalData::Get(context->globalData);
    widget_->SetYellowClickValue(click ? click->clickSource : 0);
}

void ComplexGroupFrame::OnShowing(const System::SwitchFrameContextPtr&)
{
    if (!IsActive())
        return;
    if (const auto collector = Resolve<Statistics::KXBusinessStat::IBusinessStatCollector>())
        collector->PopContext();
}

void ComplexGroupFrame::OnShown(const System::SwitchFrameContextPtr&)
{
    if (widget_)
        widget_->ContinueLoading();
}

void ComplexGroupFrame::OnHiding(const System::SwitchFrameContextPtr&)
{
    if (IsActive())
        return;
    const auto collector = Resolve<Statistics::KXBusinessStat::IBusinessStatCollector>();
    if (!collector)
        return;
    if (const auto current = collector->CurrentContext()) {
        collector->PushContext(boost::make_shared<Statistics::KXBusinessStat::Context>(*current));
        collector->ClearContextHash();
    }
}
