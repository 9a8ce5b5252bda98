#pragma once

#include "system/strings/UIString.h"
#include "ui/manager/ModalDialogBase.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"

class GraphicsSwitchButton;

namespace Network {

// The question whether to connect to the network, raised by the HTTP client while its
// permission is Ask. "Cancel" closes it and emits LeftBtn() (connect later); "Forbid
// connection at all" closes it, sets the client's permission to Never and emits RightBtn().
// The switch row only flips the switch. GUI thread only.
class InternetConnectionRequest : public ModalDialogT<GraphicsListWidget>
{
    Q_OBJECT

public:
    explicit InternetConnectionRequest(const System::UIString& reason);

    const System::UIString& Reason() const { return reason_; }
    GraphicsSwitchButton* Switch() const { return switch_; }

public slots:
    void OnAutoConnect();
    // Closes, then sets the client's permission to Automatically with the switch on and to
    // AllowedForSession with it off, then emits RightBtn().
    void OnSessionConnect();
    void OnForbid();

private:
    System::UIString reason_;
    GraphicsSwitchButton* switch_ = nullptr;   // owned by the list's item tree
};

} // namespace Network
