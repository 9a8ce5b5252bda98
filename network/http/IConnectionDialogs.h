#pragma once

#include <QObject>

namespace System {
class UIString;
}

namespace Network {

// The dialogs through which the HTTP client asks the user about network use. The screens
// implement it and register it as a component; the client finds the first one through the
// registry and, without one, takes the answer it gives when no screen is there to ask on.
// The dialogs are shown modally by the screen manager and deleted by it once closed; the
// returned pointers are only for connecting to their signals. GUI thread only.
class IConnectionDialogs
{
public:
    virtual ~IConnectionDialogs() = default;
    // Whether a screen exists to show a dialog on.
    virtual bool CanAsk() = 0;
    // Opens the question whether to connect, naming `reason` when it is not empty. The dialog
    // emits LeftBtn() when the user puts the connection off, and RightBtn() after the user's
    // choice was passed to the client's SetConnectionPermission. Null when it cannot be shown.
    virtual QObject* OpenConnectionRequest(const System::UIString& reason) = 0;
    // Opens the question whether to leave the permission "Never"; the dialog answers a button
    // press with DecisionMade(Network::ConnectionPermission), Automatically or Never. Null when
    // it cannot be shown.
    virtual QObject* OpenForcedConnect() = 0;
};

} // namespace Network

Q_DECLARE_INTERFACE(Network::IConnectionDialogs, "IConnectionDialogs")
