#pragma once

#include "network/http/IHttpClient.h"
#include "ui/manager/ModalDialogBase.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"

namespace Network {

// The offer to leave the permission "Never": a legend and the choices "Connect automatically"
// and "Never connect" (checked at start). Both buttons close it; "Cancel" decides Never, "OK"
// decides by the checked choice. GUI thread only.
class ForcedConnectDlg : public ModalDialogT<GraphicsListWidget>
{
    Q_OBJECT

public:
    ForcedConnectDlg();

signals:
    void DecisionMade(Network::ConnectionPermission p);

protected:
    void ButtonClicked(PanelButton button) override;
};

} // namespace Network
