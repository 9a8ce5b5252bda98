#include "ui/location/LocationSettingsWidget.h"

#include "core/common/IDeviceManager.h"
#include "location/position/ILocationService.h"
#include "location/position/ISatelliteLocatorInformation.h"
#include "location/position/LocationSettings.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"
#include "ui/toolkit/input/GraphicsSwitchButton.h"
#include "ui/toolkit/input/GraphicsSwitchTextPanel.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"

#include <exception>

namespace Location {

namespace {

constexpr char kSettingsContext[] = "LocationSettingsWidget";
constexpr int kSystemStateUnknown = 2;

System::UIString Text(const char* source)
{
    return System::UIString(kSettingsContext, source);
}

} // namespace

SpacerWidget::SpacerWidget(const QString& objectName, QGraphicsItem* parent) : QGraphicsVortWidget(parent)
{
    SetObjectNameAndApplyTheme(this, objectName);
}

QSizeF SpacerWidget::SizeHintForWidth(int) const
{
    return minimumSize();
}

QSizeF SpacerWidget::sizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    // Nothing of its own: the layout raises the preferred size to the theme's minimum.
    if (which == Qt::MinimumSize || which == Qt::PreferredSize)
        return QSizeF(0, 0);
    return QGraphicsVortWidget::sizeHint(which, constraint);
}

TwoSplittedTextPanel::TwoSplittedTextPanel(const QString& objectName, const System::UIString& first,
                                           const System::UIString& second)
    : GraphicsTextPrimitive(System::UIString()), first_(first), second_(second)
{
    SetObjectNameAndApplyTheme(this, objectName);
    OnLanguageChanged();
}

void TwoSplittedTextPanel::OnLanguageChanged()
{
    setText(System::UIString(first_.toString() + second_.toString()));
}

LocationSettingsWidget::LocationSettingsWidget(QGraphicsItem* parent) : GraphicsPanelPrimitive(Qt::Vertical, parent)
{
    setSpacing(0);
    ApplyTheme(this);
    BuildItems();
    if (satelliteSection_ && gpsSwitch_)
        gpsSwitch_->SwitchButton()->SetChecked(GetGpsSetting(true));
}

void LocationSettingsWidget::BuildItems()
{
    const auto locator = Resolve<ISatelliteLocatorInformation>();
    int systemState = kSystemStateUnknown;
    if (locator) {
        settingsMode_ = locator->GetSettingsMode();
        systemState = locator->GetSystemGpsState();
        satelliteSection_ = settingsMode_ == 1 || settingsMode_ == 2;
    }
    if (!satelliteSection_)
        return;

    auto* caption = new GraphicsTextPrimitive(Text("Satellite Settings"));
    SetObjectNameAndApplyTheme(caption, QStringLiteral("location_settings_subcaption_panel"));
    AddItem(caption, StretchPreferred);
    AddItem(new SpacerWidget(QStringLiteral("gps_spacer")), StretchMinimal);

    if (systemState != kSystemStateUnknown) {
        statusText_ = new GraphicsTextPrimitive(System::UIString());
        SetObjectNameAndApplyTheme(statusText_, QStringLiteral("gps_status_text_panel"));
        UpdateSystemGPSStatus();
        AddItem(statusText_, StretchPreferred);
    }
    if (locator && locator->GetAuxiliaryState() != 0) {
        systemSettingsButton_ = new GraphicsTextButtonPrimitive(QStringLiteral("gps_system_btn"),
                                                                Text("Change system GPS settings"), Qt::AlignCenter);
        connect(systemSettingsButton_, &GraphicsButtonPrimitive::SignalClicked, this,
                &LocationSettingsWidget::OnSystemGPSSettingsClicked);
        auto* box = new GraphicsPanelPrimitive(Qt::Horizontal);
        SetObjectNameAndApplyTheme(box, QStringLiteral("gps_system_btn_box"));
        box->AddItem(systemSettingsButton_, StretchExpanding);
        AddItem(box, StretchPreferred);
        AddItem(new SpacerWidget(QStringLiteral("gps_spacer")), StretchMinimal);
        if (statusText_) {
            if (auto* devices = dynamic_cast<QObject*>(Resolve<Mobility::IDeviceManager>().get()))
                connect(devices, SIGNAL(SignalActivate(bool)), this, SLOT(UpdateSystemGPSStatus(bool)));
        }
    }
    if (IsGpsSwitchSupported()) {
        gpsSwitch_ = new GraphicsSwitchTextPanel(Text("GPS receiver"));
        SetObjectNameAndApplyTheme(gpsSwitch_, QStringLiteral("gps_turn_btn"));
        AddItem(gpsSwitch_, StretchPreferred);
    }
}

QString LocationSettingsWidget::GetPriority() const
{
    return priority_.isEmpty() ? QStringLiteral("f") : priority_;
}

void LocationSettingsWidget::UpdateSystemGPSStatus(bool)
{
    UpdateSystemGPSStatus();
}

void LocationSettingsWidget::UpdateSystemGPSStatus()
{
    if (!statusText_)
        return;
    const auto locator = Resolve<ISatelliteLocatorInformation>();
    const int state = locator ? locator->GetSystemGpsState() : kSystemStateUnknown;
    System::UIString text;
    if (state == 1)
        text = Text("GPS reciever is enabled.");
    else if (state == 0)
        text = Text("GPS receiver is disabled on system level.");
    statusText_->setVisible(state == 0 || state == 1);
    statusText_->setText(text);
    updateGeometry();
}

void LocationSettingsWidget::OnSystemGPSSettingsClicked()
{
    if (const auto locator = Resolve<ISatelliteLocatorInformation>())
        locator->OpenSystemSettings(2);
}

void LocationSettingsWidget::Apply()
{
    const auto service = Resolve<ILocationService>();
    if (service) {
        try {
            service->ConfigureSubservice("GeoProxy", QStringLiteral("GeoProxy"));
        } catch (const std::exception& error) {
            QZ_LOG(2, "LocationSettingsWidget",
                   QStringLiteral("GeoProxy not configured: %1").arg(QString::fromLocal8Bit(error.what())));
        }
    }
    if (!satelliteSection_ || !gpsSwitch_ || !service)
        return;
    const bool enabled = gpsSwitch_->SwitchButton()->IsChecked();
    try {
        service->SetSubserviceEnabled("GPS", enabled);
        if (enabled && !service->IsAnySubserviceStarted())
            service->Start();
    } catch (const std::exception& error) {
        QZ_LOG(2, "LocationSettingsWidget",
               QStringLiteral("GPS switch not applied: %1").arg(QString::fromLocal8Bit(error.what())));
    }
}

} // namespace Location
