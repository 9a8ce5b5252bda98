#include "app/screens/CityChoiceFrame.h"

#include "app/screens/FrameSupport.h"
#include "core/common/IDataFile.h"
#include "core/services/IWhatsNewController.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "ui/framework/DeferredDeleter.h"
#include "ui/framework/SimpleButton.h"
#include "ui/framework/WidgetFactory.h"

#include <QCoreApplication>
#include <QGraphicsWidget>

#include <chrono>
#include <thread>

CityChoiceFrame::CityChoiceFrame()
    : ScreenFrame("CityChoiceFrame")
{
}

void CityChoiceFrame::Register()
{
    ScreenFrame::Register();
    RegisterNames("city_choice_frame");
    System::ComponentPrivate::RegisterInterface<CityChoiceFrame>(this, "startup_screen");
}

void CityChoiceFrame::Initialize()
{
    System::SimpleButton::Params exit;
    exit.groups = {GetContextCategory() + "_Initial"};
    exit.caption = System::UIString("CityChoiceFrame", "Exit");
    AddOwnedComponent(new System::SimpleButton(this, SLOT(OnAppExit()), exit));

    AddName("choice_city_init");

    System::SimpleButton::Params fromFile;
    fromFile.groups = {GetActionOverflowCategory()};
    fromFile.orderKey = "2";
    fromFile.caption = System::UIString("CityChoiceFrame", "Select from file");
    AddOwnedComponent(new System::SimpleButton(this, SLOT(OnChooseFromFileClicked()), fromFile));
}

System::UIString CityChoiceFrame::GetCaption()
{
    return System::UIString("CityChoiceFrame", "City select");
}

System::AnimationSettings CityChoiceFrame::GetAnimationSettings()
{
    System::AnimationSettings settings = ScreenFrame::GetAnimationSettings();
    settings.menuKey = 2;
    settings.option10 = 1;
    if (widget_ && widget_->QueryTransitionHint())
        settings.option9 = 1;
    const auto dataFile = Resolve<Core::IDataFile>();
    if (dataFile && !dataFile->GetDataFile())
        settings.confirmButton = 2;
    return settings;
}

QGraphicsWidget* CityChoiceFrame::GetWidget()
{
    return AppScreens::FactoryWidget(widget_, this);
}

void CityChoiceFrame::OnShowing(const System::SwitchFrameContextPtr&)
{
    LoadCities();
}

void CityChoiceFrame::OnShown(const System::SwitchFrameContextPtr&)
{
    const auto controller = Resolve<Core::IWhatsNewController>();
    if (controller && controller->IsWhatsNewRequired())
        controller->ShowWhatsNew();
}

void CityChoiceFrame::OnHidden(const System::SwitchFrameContextPtr&)
{
    AppScreens::ReleaseWidget(widget_);
}

bool CityChoiceFrame::ValidateJob(int, const bool& cancel, ValidateData& result, QString path, int animationPeriodMs)
{
    if (animationPeriodMs >= 0)
        std::this_thread::sleep_for(std::chrono::microseconds(animationPeriodMs * 1000LL + 100));
    result.path = path;
    result.result = 1;
    const auto dataFile = Resolve<Core::IDataFile>();
    if (!dataFile)
        return true;
    if (dataFile->ValidateDataFile(result.path, false, false, cancel, true))
        result.result = cancel ? 2 : 0;
    return true;
}

void CityChoiceFrame::OnAppExit()
{
    QCoreApplication::quit();
}

void CityChoiceFrame::LoadCities()
{
    if (widget_)
        widget_->LoadCities();
}

void CityChoiceFrame::OnChooseFromFileClicked()
{
    if (widget_)
        widget_->ChooseFromFile();
}
