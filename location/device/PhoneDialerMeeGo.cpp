#include "location/device/PhoneDialerMeeGo.h"

#include "system/registry/ComponentRegistry.h"

#include <QDesktopServices>
#include <QTimerEvent>

namespace Mobility {

bool PhoneDialerMeeGo::dialAllowed_ = true;

namespace {

constexpr int kDialGuardMs = 5000;

} // namespace

PhoneDialerMeeGo::PhoneDialerMeeGo()
    : QZComponentBase("PhoneDialerMeeGo")
{
}

void PhoneDialerMeeGo::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<IPhoneDialer>(this);
}

QUrl PhoneDialerMeeGo::CallUrl(const QString& number)
{
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(number, QUrl::DecodedMode);
    return url;
}

bool PhoneDialerMeeGo::Dial(const QString& number, const QString&, int)
{
    if (!dialAllowed_)
        return false;
    // Armed before the link is opened, so it also holds after a failed attempt.
    dialAllowed_ = false;
    if (guardTimer_)
        killTimer(guardTimer_);
    guardTimer_ = startTimer(kDialGuardMs);
    return QDesktopServices::openUrl(CallUrl(number));
}

void PhoneDialerMeeGo::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != guardTimer_)
        return QZComponentBase::timerEvent(event);
    killTimer(guardTimer_);
    guardTimer_ = 0;
    dialAllowed_ = true;
}

} // namespace Mobility
