#include "ui/location/DetermineLocDlg.h"

#include "location/position/ILocationService.h"
#include "location/position/ISatelliteLocatorInformation.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "ui/manager/GlassDlg.h"
#include "ui/framework/IScreenManager.h"

namespace Location {

namespace {

constexpr char kContext[] = "DetermineLocDlg";
constexpr char kClassContext[] = "Location::DetermineLocDlg";
// The map-and-navigation settings screen, where the location settings live.
constexpr char kSettingsFrameName[] = "nav_settings_frame";

QObject* ServiceObject()
{
    return dynamic_cast<QObject*>(Resolve<ILocationService>().get());
}

} // namespace

DetermineLocDlg::DetermineLocDlg() : System::QZComponentBase("DetermineLocDlg") {}

void DetermineLocDlg::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<IDetermineLocDlg>(this);
}

void DetermineLocDlg::Initialize()
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &DetermineLocDlg::OnTimeout, Qt::UniqueConnection);
}

System::UIString DetermineLocDlg::DeterminingText()
{
    return System::UIString(kContext, "Determining your location...");
}

GlassDlg* DetermineLocDlg::Dialog() const
{
    return dynamic_cast<GlassDlg*>(dialog_.get());
}

bool DetermineLocDlg::IsGoodEnough(const qzLocation::Data::Location& fix) const
{
    return fix.IsValid() && fix.accuracy().value <= requiredAccuracy_;
}

void DetermineLocDlg::ListenToFixes(bool on)
{
    QObject* service = ServiceObject();
    if (!service)
        return;
    if (on)
        connect(service, SIGNAL(SignalLocationChanged(qzLocation::Data::Location)), this,
                SLOT(OnDone(qzLocation::Data::Location)), Qt::UniqueConnection);
    else
        disconnect(service, SIGNAL(SignalLocationChanged(qzLocation::Data::Location)), this,
                   SLOT(OnDone(qzLocation::Data::Location)));
}

void DetermineLocDlg::Start(const System::UIString& caption, int accuracyMeters, int timeoutSeconds,
                            const LocationDependentActionPtr& action)
{
    if (dialog_)
        return;
    action_ = action;
    requiredAccuracy_ = accuracyMeters;
    const auto service = Resolve<ILocationService>();
    if (!service)
        return;
    const int authorization = service->GetLocServiceAuthorizationStatus();
    if (authorization == 1 || authorization == 2) {
        ShowUnavailableDialog(caption);
        return;
    }
    if (IsGoodEnough(service->GetLocation())) {
        if (!action_) {
            emit SignalClosed(true, 0);
        } else if (action_->asynchronous) {
            ShowProgressDialog(caption);
            if (dialog_)
                OnLocationDetermined();
        } else {
            const LocationDependentActionPtr run = std::move(action_);
            run->Run(nullptr, nullptr);
            emit SignalClosed(true, 0);
        }
        return;
    }
    if (!service->IsAnySubserviceStarted()) {
        ShowUnavailableDialog(caption);
        return;
    }
    ShowProgressDialog(caption);
    if (!dialog_)
        return;
    ListenToFixes(true);
    service->Start();
    timer_.stop();
    timer_.start(timeoutSeconds * 1000);
}

void DetermineLocDlg::ShowProgressDialog(const System::UIString& caption)
{
    auto* dialog = new GlassDlg(caption, DeterminingText(), GlassDlg::LoadingName(), QString(),
                                ModalDialogBase::CancelText(), System::UIString::null, 1, 1);
    connect(this, &DetermineLocDlg::SignalChangeText, dialog, &GlassDlg::OnTextChange);
    OpenDialog(dialog);
}

void DetermineLocDlg::ShowUnavailableDialog(const System::UIString& caption)
{
    const auto locator = Resolve<ISatelliteLocatorInformation>();
    const System::UIString text =
        locator && locator->GetSettingsMode() == 0
            ? System::UIString(kClassContext, "Cannot determine your location because network access is currently "
                                              "off. Please go to Settings to turn it on.")
            : System::UIString(kClassContext, "Cannot determine your location because both network access and GPS "
                                              "are currently off. Please go to Settings to it turn on.");
    const bool settings = locator && locator->GetAuxiliaryState() != 0;
    auto* dialog = new GlassDlg(caption, text, QString(), QString(),
                                settings ? ModalDialogBase::CancelText() : ModalDialogBase::OkText(),
                                settings ? System::UIString(kContext, "Settings") : System::UIString::null, 1, 1);
    OpenDialog(dialog);
}

void DetermineLocDlg::OpenDialog(GlassDlg* dialog)
{
    dialog_ = System::MakeModalDialogPtr(dialog);
    connect(dialog, &ModalDialogBase::LeftBtn, this, &DetermineLocDlg::OnCancel);
    connect(dialog, &ModalDialogBase::RightBtn, this, &DetermineLocDlg::OnLocationSettings);
    const auto manager = Resolve<System::IScreenManager>();
    if (manager) {
        manager->OpenModalDialog(dialog_);
        return;
    }
    // A dialog nobody can see could never be answered: the caller hears a cancel at once.
    dialog_.reset();
    action_.reset();
    emit SignalClosed(false, 0);
}

bool DetermineLocDlg::CheckLocation(const qzLocation::Data::Location& fix)
{
    if (!IsGoodEnough(fix))
        return false;
    timer_.stop();
    OnLocationDetermined();
    return true;
}

void DetermineLocDlg::OnLocationDetermined()
{
    if (action_ && action_->asynchronous) {
        const LocationDependentActionPtr action = action_;
        emit SignalChangeText(action->GetProgressText());
        action->Run(this, "1OnActionFinished(int)");
        return;
    }
    if (action_)
        action_->Run(nullptr, nullptr);
    OnActionFinished(0);
}

void DetermineLocDlg::OnActionFinished(int id)
{
    action_.reset();
    if (!dialog_)
        return;
    const auto dialog = std::move(dialog_);
    dialog_.reset();
    if (auto* glass = dynamic_cast<GlassDlg*>(dialog.get()))
        glass->Close();
    emit SignalClosed(true, id);
}

void DetermineLocDlg::OnDone(qzLocation::Data::Location fix)
{
    if (CheckLocation(fix))
        ListenToFixes(false);
}

void DetermineLocDlg::OnCancel()
{
    const LocationDependentActionPtr action = std::move(action_);
    action_.reset();
    if (action)
        action->Cancel();
    dialog_.reset();
    ListenToFixes(false);
    emit SignalClosed(false, 0);
}

void DetermineLocDlg::OnLocationSettings()
{
    OnCancel();
    const auto frame = System::ResolveByName<System::IScreenFrame>(kSettingsFrameName);
    const auto manager = Resolve<System::IScreenManager>();
    if (frame && manager)
        manager->ShowScreenFrame(frame, System::IFrameContextPtr(), 1, QVariant());
}

void DetermineLocDlg::OnTimeout()
{
    ListenToFixes(false);
    GlassDlg* dialog = Dialog();
    if (!dialog)
        return;
    const auto service = Resolve<ILocationService>();
    const qzLocation::Data::Location fix = service ? service->GetLocation() : qzLocation::Data::Location();
    if (CheckLocation(fix))
        return;
    const auto locator = Resolve<ISatelliteLocatorInformation>();
    const bool searching = service && service->IsAnySubserviceStarted() && service->IsGpsEnabled()
                           && (!locator || (locator->GetLocatorState() != 0 && locator->GetSystemGpsState() != 0));
    QString text = fix.IsValid() ? System::UIString(kContext, "Your location is determined with poor accuracy.").toString()
                                 : System::UIString(kContext, "Could not determine your location yet.").toString();
    if (searching) {
        text += QLatin1Char(' ') + System::UIString(kContext, "Please wait while GPS searches for satellites.").toString();
    } else if (locator && (locator->GetSettingsMode() == 1 || locator->GetSettingsMode() == 2)) {
        text += QLatin1Char(' ') + System::UIString(kContext, "Please try to enable GPS and search again.").toString();
        if (locator->GetAuxiliaryState() != 0)
            dialog->SetRightButtonText(System::UIString(kContext, "Settings"));
    }
    dialog->OnTextChange(System::UIString(text));
    dialog->OnChangeAnimation(QString());
}

} // namespace Location
