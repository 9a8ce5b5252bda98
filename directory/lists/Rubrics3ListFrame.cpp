#include "directory/lists/Rubrics3ListFrame.h"

#include "directory/lists/FrameSupport.h"
#include "ui/framework/WidgetFactory.h"

QZ_WIDGET_FACTORY_ITEM(Directory::IRubrics3ListWidget, Directory::Rubrics3ListWidget, Directory::Rubrics3ListFrame);

namespace Directory {

Rubrics3ListWidget::Rubrics3ListWidget(Rubrics3ListFrame*) : loader_(this)
{
    SetLoader(loader_.get());
}

Rubrics3ListWidget::~Rubrics3ListWidget()
{
    loader_->Reset();
}

void Rubrics3ListWidget::SetData(const IRubrics3ListFrame::InternalData& data)
{
    objects_.clear();
    bulk_insertion_ = true;   // the list starts over
    SetMaxItemCount(data.clickSource);   // the list's statistics value
    loader_->SetRubrics(data.objects);
}

void Rubrics3ListWidget::OnNewObject(System::IActiveObjectPtr object)
{
    if (object)
        objects_.append(object);
}

Rubrics3ListFrame::Rubrics3ListFrame() : ScreenFrame("Rubrics3ListFrame") {}

void Rubrics3ListFrame::Register()
{
    ScreenFrame::Register();
    System::ComponentPrivate::RegisterInterface<Rubrics3ListFrame>(this);
    System::ComponentPrivate::RegisterInterface<IRubrics3ListFrame>(this);
    RegisterNames("route_point_picker", "expand_composite_objects_when_picking_point", "tabbar_directory");
}

IRubrics3ListFrame::InternalData* Rubrics3ListFrame::GetData() const
{
    return FrameInternalData<InternalData>(GetContext());
}

System::UIString Rubrics3ListFrame::GetCaption()
{
    const InternalData* data = GetData();
    return data != nullptr ? data->caption : System::UIString();
}

System::AnimationSettings Rubrics3ListFrame::GetAnimationSettings()
{
    System::AnimationSettings settings;
    settings.menuKey = 2;
    return settings;
}

QGraphicsWidget* Rubrics3ListFrame::GetWidget()
{
    EnsureScreenWidget(widget_, this);
    return widget_ != nullptr ? widget_->GetWidget() : nullptr;
}

void Rubrics3ListFrame::OnShowing(const System::SwitchFrameContextPtr&)
{
    const InternalData* data = GetData();
    if (data != nullptr && GetWidget() != nullptr)
        widget_->SetData(*data);
}

} // namespace Directory
