#include "directory/lists/Rubric1r3Frame.h"

#include "core/datafiles/SortedLookups.h"
#include "directory/lists/FrameSupport.h"
#include "statistics/KXBusinessStat.h"
#include "directory/objects/Rubric1.h"
#include "system/objects/IActiveObjectFactory.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/WidgetFactory.h"


QZ_WIDGET_FACTORY_ITEM(Directory::IRubric1r3Widget, Directory::Rubric1r3Widget, Directory::Rubric1r3Frame);

namespace Directory {

Rubric1r3WidgetBase::Rubric1r3WidgetBase(Rubric1r3Frame* frame) : frame_(frame), loader_(this)
{
    SetLoader(loader_.get());
}

Rubric1r3WidgetBase::~Rubric1r3WidgetBase()
{
    loader_->Reset();
}

void Rubric1r3WidgetBase::RestoreState(const boost::any& state)
{
    const int* offset = boost::any_cast<int>(&state);
    offset_ = offset != nullptr ? *offset : 0;
}

void Rubric1r3WidgetBase::SaveState(boost::any& state) const
{
    state = offset_;
}

void Rubric1r3WidgetBase::SetRubric(int rubricId)
{
    if (rubricId == rubricId_)
        return;
    rubricId_ = rubricId;
    loader_->Reset();
    objects_.clear();
    bulk_insertion_ = true;
    const auto rubric = boost::dynamic_pointer_cast<Rubric1>(System::CreateActiveObject(Rubric1::ObjectType(), rubricId));
    if (!rubric)
        return;
    AddCaption(rubric->GetCaption());
    loader_->Enqueue({ASyncRubric1r3Loader::EntryOf(rubric)}, true);
}

void Rubric1r3WidgetBase::PostLoadRequestWhileShown()
{
    if (frame_ != nullptr && frame_->GetState() == System::IScreenFrame::Shown)
        GraphicsListPagedWidget::PostLoadRequest();
}

void Rubric1r3WidgetBase::StopLoading()
{
    loader_->Reset();
}

void Rubric1r3WidgetBase::OnNewObject(System::IActiveObjectPtr object)
{
    if (object && !boost::dynamic_pointer_cast<Rubric1>(object))
        objects_.append(object);
}

void Rubric1r3WidgetBase::AddCaption(const System::UIString&) {}

Rubric1r3Frame::Rubric1r3Frame() : ScreenFrame("Rubric1r3Frame") {}

void Rubric1r3Frame::Initialize()
{
    ConnectDataFileClose(this, SLOT(OnDataFileChanged()));
}

void Rubric1r3Frame::Register()
{
    ScreenFrame::Register();
    System::ComponentPrivate::RegisterInterface<Rubric1r3Frame>(this);
    System::ComponentPrivate::RegisterInterface<IRubric1r3Frame>(this);
    RegisterNames("tabbar_directory");
}

System::UIString Rubric1r3Frame::GetCaption() { return System::UIString("Rubric1r3Frame", "Directory"); }

System::AnimationSettings Rubric1r3Frame::GetAnimationSettings()
{
    System::AnimationSettings settings;
    settings.searchPanel = 1;
    return settings;
}

IRubric1r3Widget* Rubric1r3Frame::Widget()
{
    return EnsureScreenWidget(widget_, this);
}

QGraphicsWidget* Rubric1r3Frame::GetWidget()
{
    IRubric1r3Widget* widget = Widget();
    return widget != nullptr ? widget->GetWidget() : nullptr;
}

void Rubric1r3Frame::ShowRubric(int rubricId)
{
    const auto data = boost::make_shared<InternalData>();
    data->rubricId = rubricId;
    ShowFrameWithData(*this, data);
}

void Rubric1r3Frame::OnContextSet()
{
    const InternalData* data = FrameInternalData<InternalData>(GetContext());
    IRubric1r3Widget* widget = Widget();
    if (data == nullptr || widget == nullptr)
        return;
    widget->SetRubric(data->rubricId);
    widget->RestoreState(data->widgetState);
}

void Rubric1r3Frame::OnContextTaken()
{
    InternalData* data = FrameInternalData<InternalData>(GetContext());
    if (data != nullptr && widget_ != nullptr)
        widget_->SaveState(data->widgetState);
}

void Rubric1r3Frame::OnShown(const System::SwitchFrameContextPtr&)
{
    if (widget_ != nullptr)
        widget_->PostLoadRequest();
    const InternalData* data = FrameInternalData<InternalData>(GetContext());
    if (!IsActive() && data != nullptr)
        PushBusinessContext(boost::make_shared<Statistics::KXBusinessStat::RubricContext>(
            Core::GetObjectUid(Rubric1::ObjectType(), data->rubricId)));
}

void Rubric1r3Frame::OnHidden(const System::SwitchFrameContextPtr&)
{
    if (IsActive())
        PopBusinessContext();
}

void Rubric1r3Frame::OnDataFileChanged()
{
    if (widget_ == nullptr)
        return;
    QGraphicsWidget* item = widget_->GetWidget();
    // The loader must not read the closing city while the widget waits for its deletion.
    if (auto* list = dynamic_cast<Rubric1r3WidgetBase*>(item))
        list->StopLoading();
    widget_ = nullptr;
    DisposeScreenWidget(item);
}

} // namespace Directory
