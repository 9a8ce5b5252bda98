#include "app/screens/MainMenuFrame.h"

#include "app/screens/CityChoiceFrame.h"
#include "core/common/IDataFile.h"
#include "location/position/ILocationService.h"
#include "statistics/KXBusinessStat.h"
#include "statistics/YellowClickGlobalData.h"
#include "system/registry/Resolve.h"
#include "ui/framework/DeferredDeleter.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/SimpleButton.h"
#include "ui/framework/WidgetFactory.h"

#include <QCoreApplication>
#include <QGraphicsWidget>

MainMenuFrame::MainMenuFrame()
    : ScreenFrame("MainMenuFrame")
{
    settings_.contextMenu = 2;
    settings_.menuKey = 2;
    settings_.searchPanel = 2;
}

void MainMenuFrame::Register()
{
    ScreenFrame::Register();
    RegisterNames("main_menu_frame", "frame_has_search_panel");
    System::ComponentPrivate::RegisterInterface<MainMenuFrame>(this);
    System::SimpleButton::Params city;
    city.groups = {GetActionOverflowCategory()};
    city.orderKey = "z";
    city.caption = System::UIString("MainMenuFrame", "City select");
    city.altCaption = System::UIString("MainMenuFrame", "City select");
    AddOwnedComponent(new System::SimpleButton(this, SLOT(OnCityClicked()), city));
}

void MainMenuFrame::Initialize()
{
    if (const auto dataFile = Resolve<Core::IDataFile>())
        if (auto* object = dynamic_cast<QObject*>(dataFile.get()))
            connect(object, SIGNAL(SignalDataFileAboutToClose()), this, SLOT(OnDataFileAboutToClose()));
    System::SimpleButton::Params exit;
    exit.groups = {GetContextCategory()};
    exit.caption = System::UIString("MainMenuFrame", "Exit");
    AddOwnedComponent(new System::SimpleButton(this, SLOT(OnAppExit()), exit));
    System::SimpleButton::Params settings;
    settings.groups = {GetActionOverflowCategory()};
    settings.orderKey = "2";
    settings.caption = System::UIString("MainMenuFrame", "Settings");
    AddOwnedComponent(new System::SimpleButton(this, SLOT(OnSettingsClicked()), settings));
}

System::UIString MainMenuFrame::GetCaption()
{
    return System::UIString("ProgramVersion", "tuvoMobile");
}

std::list<std::string> MainMenuFrame::GetCategories()
{
    return {GetContextCategory()};
}

System::UIString MainMenuFrame::GetMenuButtonText()
{
    return System::UIString("MainMenuFrame", "Exit");
}

QGraphicsWidget* MainMenuFrame::GetFocusItem()
{
    QGraphicsItem* item = widget_ ? widget_->GetFocusItem() : nullptr;
    return item && item->isWidget() ? static_cast<QGraphicsWidget*>(item) : nullptr;
}

QGraphicsWidget* MainMenuFrame::GetWidget()
{
    return AppScreens::FactoryWidget(widget_, this);
}

void MainMenuFrame::PassGlobalData(System::IFrameContextContainer<System::IFrameGlobalData>& data)
{
    data.Remove<Statistics::YellowClickGlobalData>();
}

void MainMenuFrame::OnShowing(const System::SwitchFrameContextPtr&)
{
    if (widget_)
        widget_->Prepare();
    if (IsActive())
        return;
    if (const auto collector = Resolve<Statistics::KXBusinessStat::IBusinessStatCollector>())
        collector->PushContext(boost::make_shared<Statistics::KXBusinessStat::MainMenuContext>());
    if (const auto collector = Resolve<Statistics::KXBusinessStat::IBusinessStatCollector>())
        collector->ClearContextHash();
}

void MainMenuFrame::OnShown(const System::SwitchFrameContextPtr&)
{
    if (InternalData* data = widget_ ? AppScreens::InternalDataOf<InternalData>(GetContext()) : nullptr)
        widget_->RestoreState(&data->value);
    StartLocationSerivce();
}

void MainMenuFrame::OnHiding(const System::SwitchFrameContextPtr&)
{
    if (InternalData* data = widget_ ? AppScreens::InternalDataOf<InternalData>(GetContext()) : nullptr)
        widget_->SaveState(&data->value);
}

void MainMenuFrame::OnHidden(const System::SwitchFrameContextPtr&)
{
    if (!IsActive())
        return;
    if (const auto collector = Resolve<Statistics::KXBusinessStat::IBusinessStatCollector>())
        collector->PopContext();
}

void MainMenuFrame::OnAppExit()
{
    QCoreApplication::quit();
}

void MainMenuFrame::OnCityClicked()
{
    const auto choice = Resolve<CityChoiceFrame>();
    const auto manager = Resolve<System::IScreenManager>();
    if (choice && manager)
        manager->ShowScreenFrame(choice, System::IFrameContextPtr(), 1, QVariant());
}

void MainMenuFrame::OnSettingsClicked()
{
    ShowFrameNamed("settings_frame");
}

void MainMenuFrame::OnPushDialClicked()
{
    ShowFrameNamed("pushdial_frame");
}

void MainMenuFrame::ShowFrameNamed(const std::string& name)
{
    const auto frame = System::ResolveByName<System::IScreenFrame>(name);
    const auto manager = Resolve<System::IScreenManager>();
    if (frame && manager && manager->CanShowFrame(frame))
        manager->ShowScreenFrame(frame, System::IFrameContextPtr(), 1, QVariant());
}

void MainMenuFrame::OnDataFileAboutToClose()
{
    AppScreens::ReleaseWidget(widget_);
}

void MainMenuFrame::StartLocationSerivce()
{
    if (const auto service = Resolve<Location::ILocationService>())
        if (!service->IsAnySubserviceStarted())
            service->Start();
}
