#include "app/screens/CityDeleteFrame.h"

#include "app/screens/FrameSupport.h"
#include "core/common/IDataFile.h"
#include "system/registry/Resolve.h"
#include "ui/framework/DeferredDeleter.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/SimpleButton.h"
#include "ui/framework/WidgetFactory.h"

namespace {

// Whether any city data file is known now.
bool AnyCityFile()
{
    const auto list = Resolve<Core::IDataFileList>();
    return list && !list->GetDataFileList(false, &Core::IDataFileList::FileInfo::PkgSort).isEmpty();
}

// Buttons offered only while a city data file is known.
class CityDeleteSimpleButton : public System::SimpleButton
{
public:
    using SimpleButton::SimpleButton;
    bool IsAvailable() override { return SimpleButton::IsAvailable() && AnyCityFile(); }
};

class CityDeleteScreenActivatorButton : public System::ScreenActivatorButton
{
public:
    using ScreenActivatorButton::ScreenActivatorButton;
    bool IsAvailable() override { return ScreenActivatorButton::IsAvailable() && AnyCityFile(); }
};

} // namespace

CityDeleteFrame::CityDeleteFrame()
    : ScreenFrame("CityDeleteFrame")
{
}

void CityDeleteFrame::Register()
{
    ScreenFrame::Register();
    System::ComponentPrivate::RegisterInterface<CityDeleteFrame>(this);

    System::ScreenActivatorButton::Params entry;
    entry.componentName = "delete_cities_button";
    entry.orderKey = "500";
    entry.groups = {"cat_city_choice_frame_button", "choice_city_init"};
    entry.caption = System::UIString("CityDeleteFrame", "Delete Cities");
    entry.targetFrameId = GetId();
    AddOwnedComponent(new CityDeleteScreenActivatorButton(entry));

    System::SimpleButton::Params remove;
    remove.groups = {GetContextCategory()};
    remove.caption = System::UIString("CityDeleteFrame", "Delete");
    deleteButton_ = System::MakeComponentHolder(new CityDeleteSimpleButton(this, SLOT(OnButtonDelete()), remove));

    System::SimpleButton::Params all;
    all.groups = {GetActionOverflowCategory()};
    all.caption = System::UIString("CityLoadFrame", "Select All");
    all.orderKey = "1";
    AddOwnedComponent(new System::SimpleButton(this, SLOT(OnSelectAll()), all));
    System::SimpleButton::Params none;
    none.groups = {GetActionOverflowCategory()};
    none.caption = System::UIString("CityLoadFrame", "Deselect All");
    none.orderKey = "2";
    AddOwnedComponent(new System::SimpleButton(this, SLOT(OnDeselectAll()), none));
}

System::UIString CityDeleteFrame::GetCaption()
{
    return System::UIString("CityDeleteFrame", "City delete");
}

System::UIString CityDeleteFrame::GetMenuButtonText()
{
    return System::UIString("CityDeleteFrame", "Delete");
}

System::AnimationSettings CityDeleteFrame::GetAnimationSettings()
{
    System::AnimationSettings settings;
    settings.keepContextPanel = 1;
    settings.menuKey = 2;
    return settings;
}

void CityDeleteFrame::OnShowing(const System::SwitchFrameContextPtr&)
{
    if (widget_)
        widget_->Fill();
}

void CityDeleteFrame::OnHidden(const System::SwitchFrameContextPtr&)
{
    AppScreens::ReleaseWidget(widget_);
}

QGraphicsWidget* CityDeleteFrame::GetWidget()
{
    return AppScreens::FactoryWidget(widget_, this);
}

boost::shared_ptr<System::ISimpleButton> CityDeleteFrame::DeleteButton() const
{
    return deleteButton_ ? System::ResolveById<System::ISimpleButton>(deleteButton_->GetId())
                         : boost::shared_ptr<System::ISimpleButton>();
}

void CityDeleteFrame::OnButtonDelete()
{
    if (widget_)
        widget_->DeleteChecked();
}

void CityDeleteFrame::OnSelectAll()
{
    if (widget_)
        widget_->SelectAll(true);
}

void CityDeleteFrame::OnDeselectAll()
{
    if (widget_)
        widget_->SelectAll(false);
}

void CityDeleteFrame::OnEnableDeleteButton(bool enable)
{
    const auto button = DeleteButton();
    if (!button)
        return;
    button->SetAvailable(enable);
    if (const auto manager = Resolve<System::IScreenManager>())
        manager->UpdateStyle(2);
}

void CityDeleteFrame::OnDeletionEnded()
{
    const auto manager = Resolve<System::IScreenManager>();
    if (!manager)
        return;
    if (manager->HasPreviousFrame())
        manager->ShowPreviousFrame(1);
    else if (const auto start = System::ResolveByName<System::IScreenFrame>("startup_screen"))
        manager->ShowScreenFrame(start, System::IFrameContextPtr(), 1, QVariant());
}
