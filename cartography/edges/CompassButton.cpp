#include "cartography/edges/CompassButton.h"

#include "cartography/edges/CompassLookup.h"
#include "cartography/edges/ICartoEdgeWidgets.h"

#include "core/common/ICartoFrame.h"
#include "core/common/IDataFile.h"
#include "location/position/FollowModeDriver.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "ui/toolkit/panels/GraphicsRotatedImage.h"

#include <QTimer>

namespace Cartography {

CompassButton::CompassButton()
    : image_(new GraphicsRotatedImage(QStringLiteral("CompassButton"), this, true, 1.5f))
{
    SetObjectNameAndApplyTheme(image_, QStringLiteral("CompassButton"));
    image_->SetRotationMode(0);
    AddItem(image_, StretchPreferred);
    SetObjectNameAndApplyTheme(this, QStringLiteral("CompassButton"));
    connect(this, &GraphicsButtonPrimitive::SignalClicked, this, &CompassButton::OnClicked);
    if (auto* driver = dynamic_cast<QObject*>(Resolve<Location::IFollowDriver>().get()))
        connect(driver, SIGNAL(SignalBeforeRestoringZeroAzimuth()), this,
                SLOT(OnFollowDriverBeforeRestoringZeroAzimuth()));
    if (auto* file = dynamic_cast<QObject*>(Resolve<Core::IDataFile>().get()))
        connect(file, SIGNAL(SignalDataFileAboutToClose()), this, SLOT(OnDataFileClosing()));
}

void CompassButton::SetAzimuth(float azimuth)
{
    if (!isVisible() && azimuth != 0.0f) {
        show();
        // The needle appears once it has its new angle.
        image_->setVisible(false);
        GraphicsRotatedImage* image = image_;
        QTimer::singleShot(0, image, [image] { image->setVisible(true); });
    } else if (restoringZeroAzimuth_ && azimuth == 0.0f) {
        hide();
        restoringZeroAzimuth_ = false;
    }
    image_->SetAngle(azimuth * 180.0f / 3.1415927f);
}

void CompassButton::OnClicked()
{
    if (const auto frame = Resolve<ICartoFrame>())
        frame->MoveMap(boost::none, boost::none, 0.0f, boost::none, {}, 0);
    if (const auto driver = Resolve<Location::IFollowDriver>())
        driver->StopFollowingDirection();
    OnFollowDriverBeforeRestoringZeroAzimuth();
}

void CompassButton::OnFollowDriverBeforeRestoringZeroAzimuth()
{
    restoringZeroAzimuth_ = true;
    emit SignalNeedForcedUpdate();
}

void CompassButton::OnDataFileClosing()
{
    restoringZeroAzimuth_ = false;
    image_->SetAngle(0.0f);
    image_->setVisible(false);
    hide();
}

CompassButtonComponent::CompassButtonComponent() : QZComponentBase("CompassButtonComponent") {}

void CompassButtonComponent::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<ICartoPositionTracker>(this);
    System::ComponentPrivate::RegisterInterface<CompassButtonComponent>(this);
}

void CompassButtonComponent::Initialize()
{
    azimuth_ = GetCurrentAzimuth();
    const auto edges = Resolve<ICartoEdgeWidgets>();
    if (!edges)
        return;
    auto* button = new CompassButton;
    connect(this, &CompassButtonComponent::SignalAzimuthChanged, button, &CompassButton::SetAzimuth);
    connect(button, &CompassButton::SignalNeedForcedUpdate, this, &CompassButtonComponent::ForcedUpdateButtons);
    if (auto* file = dynamic_cast<QObject*>(Resolve<Core::IDataFile>().get()))
        connect(file, SIGNAL(SignalDataFileAboutToClose()), this, SLOT(OnDataFileClosing()));
    edges->AddWidget(button, 1, Qt::AlignLeft, 0);
    button->setVisible(azimuth_ != 0.0f);
    button->SetAzimuth(azimuth_);
}

void CompassButtonComponent::OnMapViewChanged(int)
{
    const float azimuth = GetCurrentAzimuth();
    if (azimuth == azimuth_)
        return;
    azimuth_ = azimuth;
    emit SignalAzimuthChanged(azimuth);
}

void CompassButtonComponent::ForcedUpdateButtons()
{
    azimuth_ = GetCurrentAzimuth();
    emit SignalAzimuthChanged(azimuth_);
}

void CompassButtonComponent::OnDataFileClosing()
{
    azimuth_ = 0.0f;
}

void ResolveCompassButton()
{
    Resolve<CompassButtonComponent>();
}

float CompassButtonComponent::GetCurrentAzimuth() const
{
    const auto frame = Resolve<ICartoFrame>();
    return frame ? frame->GetMapPosition().angle : azimuth_;
}

} // namespace Cartography
