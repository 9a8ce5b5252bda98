#include "ui/connection/ConnectionDialogs.h"

#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "ui/connection/ForcedConnectDlg.h"
#include "ui/connection/InternetConnectionRequest.h"
#include "ui/framework/IScreenManager.h"

namespace Network {

namespace {

template <class D>
QObject* Open(D* dialog)
{
    const auto screens = Resolve<System::IScreenManager>();
    if (!screens) {
        delete dialog;
        return nullptr;
    }
    screens->OpenModalDialog(System::MakeModalDialogPtr(dialog));
    return dialog;
}

} // namespace

ConnectionDialogs::ConnectionDialogs() : System::QZComponentBase("ConnectionDialogs") {}

void ConnectionDialogs::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<IConnectionDialogs>(this);
}

bool ConnectionDialogs::CanAsk()
{
    return static_cast<bool>(Resolve<System::IScreenManager>());
}

QObject* ConnectionDialogs::OpenConnectionRequest(const System::UIString& reason)
{
    return CanAsk() ? Open(new InternetConnectionRequest(reason)) : nullptr;
}

QObject* ConnectionDialogs::OpenForcedConnect()
{
    return CanAsk() ? Open(new ForcedConnectDlg) : nullptr;
}

} // namespace Network
