#pragma once

#include "location/device/IPhoneDialer.h"
#include "system/registry/QZComponentBase.h"

#include <QUrl>

namespace Mobility {

// The phone dialer component ("PhoneDialerMeeGo"): opens a "tel:" link through the platform's
// URL handler and refuses further call requests for 5 s after each one. GUI thread only.
class PhoneDialerMeeGo : public System::QZComponentBase, public IPhoneDialer
{
    Q_OBJECT
public:
    PhoneDialerMeeGo();

    void Initialize() override {}
    void Register() override;
    bool Dial(const QString& number, const QString& caption, int flags) override;

    // The "tel:" link of a number: the number is the link's whole path, with the characters that
    // would end it (such as "#" or "?") percent-encoded.
    static QUrl CallUrl(const QString& number);
    // The id of the running 5 s guard timer; 0 when none runs.
    int GuardTimerId() const { return guardTimer_; }

    // Process-wide: whether a call may be requested now. GUI thread only.
    static bool dialAllowed_;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    int guardTimer_ = 0;
};

} // namespace Mobility
