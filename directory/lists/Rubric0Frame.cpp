#include "directory/lists/Rubric0Frame.h"

#include "data/tables/directory/tbl_rub1.h"
#include "directory/lists/FrameSupport.h"
#include "directory/objects/DirectoryServices.h"
#include "directory/objects/Rubric1.h"
#include "system/registry/Resolve.h"

QZ_WIDGET_FACTORY_ITEM(Directory::IRubric0Widget, Directory::Rubric0Widget, Directory::Rubric0Frame);

namespace Directory {

QList<System::ASyncId> Rubric1Entries()
{
    QList<System::ASyncId> entries;
    VortData::database* base = OpenCityDatabase();
    const VortData::tbl_rub1* table = base != nullptr ? base->get_table<VortData::tbl_rub1>() : nullptr;
    if (table != nullptr) {
        const int type = Rubric1::ObjectType();
        table->scan_by_name([&entries, type](std::uint32_t row, const wchar_t*) {
            entries.append(System::ASyncId(type, static_cast<int>(row)));
            return true;
        }, nullptr);
    }
    entries.append(System::ASyncId::EOL);
    return entries;
}

Rubric0Widget::Rubric0Widget(Rubric0Frame* frame) : frame_(frame), loader_(this)
{
    SetLoader(loader_.get());
}

Rubric0Widget::~Rubric0Widget()
{
    loader_->Reset();
}

void Rubric0Widget::RestoreState(boost::any& state)
{
    const int* offset = boost::any_cast<int>(&state);
    offset_ = offset != nullptr ? *offset : 0;
}

void Rubric0Widget::SaveState(boost::any& state)
{
    state = offset_;
}

void Rubric0Widget::Fill()
{
    loader_->Reset();
    objects_.clear();
    bulk_insertion_ = true;
    loader_->Enqueue(Rubric1Entries(), true);
}

void Rubric0Widget::RequestNextPage()
{
    if (frame_ != nullptr && frame_->GetState() == System::IScreenFrame::Shown)
        PostLoadRequest();
}

void Rubric0Widget::OnNewObject(System::IActiveObjectPtr object)
{
    if (object)
        objects_.append(object);
}

Rubric0Frame::Rubric0Frame() : FilledOnceScreenFrame("Rubric0Frame") {}

void Rubric0Frame::Register()
{
    FilledOnceScreenFrame::Register();
    System::ComponentPrivate::RegisterInterface<Rubric0Frame>(this);
    System::ComponentPrivate::RegisterInterface<IRubric0Frame>(this);
    RegisterNames("rubrics_frame", "tabbar_directory");
}

System::UIString Rubric0Frame::GetCaption() { return System::UIString("Rubric0Frame", "Directory"); }

System::AnimationSettings Rubric0Frame::GetAnimationSettings()
{
    System::AnimationSettings settings;
    settings.searchPanel = 1;
    return settings;
}

QGraphicsWidget* Rubric0Frame::GetWidget()
{
    IRubric0Widget* widget = EnsureScreenWidget(widget_, this);
    return widget != nullptr ? widget->GetWidget() : nullptr;
}

void Rubric0Frame::OnContextSet()
{
    RestoreScreenState<InternalData>(widget_, GetContext(), loaded_);
}

void Rubric0Frame::OnContextTaken()
{
    SaveScreenState<InternalData>(widget_, GetContext());
}

boost::shared_ptr<Statistics::KXBusinessStat::Context> Rubric0Frame::MakeBusinessContext()
{
    return CopyOfCurrentBusinessContext();
}

void Rubric0Frame::OnShown(const System::SwitchFrameContextPtr&)
{
    if (widget_ != nullptr)
        widget_->RequestNextPage();
}


} // namespace Directory
