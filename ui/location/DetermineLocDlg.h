#pragma once

#include "core/common/Location.h"
#include "system/registry/QZComponentBase.h"
#include "ui/framework/IModalDialog.h"
#include "ui/location/IDetermineLocDlg.h"

#include <QTimer>

class GlassDlg;

namespace Location {

class ILocationService;

// The determine-location dialog component ("DetermineLocDlg"). States: idle; waiting (progress
// dialog open, listening to fixes, timer running); timed out (dialog open with a hint, no longer
// listening); the unavailable dialog waits for the user. Every dialog ends with
// SignalClosed(true, id) when a good fix (and the action) is done, or SignalClosed(false, 0)
// when the user cancels. GUI thread only.
class DetermineLocDlg : public System::QZComponentBase, public IDetermineLocDlg
{
    Q_OBJECT
public:
    DetermineLocDlg();

    void Register() override;
    void Initialize() override;

    void Start(const System::UIString& caption, int accuracyMeters, int timeoutSeconds,
               const LocationDependentActionPtr& action) override;
    bool IsActive() override { return static_cast<bool>(dialog_); }

    // The open dialog; null when none.
    GlassDlg* Dialog() const;
    QTimer& Timer() { return timer_; }

    // The translated texts of the dialogs.
    static System::UIString DeterminingText();

signals:
    void SignalClosed(bool success, int id);
    void SignalChangeText(System::UIString text);

public slots:
    void OnCancel();
    void OnLocationSettings();
    void OnDone(qzLocation::Data::Location fix);
    void OnTimeout();
    void OnActionFinished(int id);

private:
    bool IsGoodEnough(const qzLocation::Data::Location& fix) const;
    bool CheckLocation(const qzLocation::Data::Location& fix);
    void OnLocationDetermined();
    void ShowProgressDialog(const System::UIString& caption);
    void ShowUnavailableDialog(const System::UIString& caption);
    void OpenDialog(GlassDlg* dialog);
    void ListenToFixes(bool on);

    boost::shared_ptr<System::IModalDialog> dialog_;   // empty while no dialog is open
    QTimer timer_;
    std::int32_t requiredAccuracy_ = 0;
    LocationDependentActionPtr action_;
};

} // namespace Location
