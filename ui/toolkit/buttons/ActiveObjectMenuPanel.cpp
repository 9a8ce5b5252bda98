#include "ui/toolkit/buttons/ActiveObjectMenuPanel.h"

#include "core/common/IRouting.h"
#include "core/settings/Theme.h"
#include "ui/framework/SharedCaptions.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"

ActiveObjectMenuPanel::ActiveObjectMenuPanel(QGraphicsItem* parent) : GraphicsPanelPrimitive(Qt::Horizontal, parent)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}

GraphicsTextButtonPrimitive* ActiveObjectMenuPanel::MakeButton(const QString& name, const System::UIString& caption,
                                                               void (ActiveObjectMenuPanel::*signal)())
{
    auto* button = new GraphicsTextButtonPrimitive(caption, GraphicsTextButtonPrimitive::DefaultAlignment, this);
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(button, name);
    connect(button, &GraphicsButtonPrimitive::SignalClicked, this, signal);
    return button;
}

void ActiveObjectMenuPanel::SetupButtons(bool routeButtons, bool thirdButton, const System::UIString& caption)
{
    if (routeTo_ || routeFrom_ || third_)
        return;
    if (routeButtons) {
        routeTo_ = MakeButton(QStringLiteral("ActiveObjectMenuPanel_ButtonRouteTo"), RouteToCaption(),
                              &ActiveObjectMenuPanel::SignalRouteToClicked);
        routeFrom_ = MakeButton(QStringLiteral("ActiveObjectMenuPanel_ButtonRouteFrom"), RouteFromCaption(),
                                &ActiveObjectMenuPanel::SignalRouteFromClicked);
        AddItem(routeTo_, StretchFixed);
        AddItem(routeFrom_, StretchFixed);
    }
    if (routeButtons || thirdButton) {
        auto* spacer = new GraphicsPlaceHolderPrimitive(QStringLiteral("ActiveObjectMenuPanel_Holder"), this);
        AddItem(spacer, StretchFixed);
    }
    if (thirdButton) {
        third_ = MakeButton(QStringLiteral("ActiveObjectMenuPanel_ThirdButton"), caption,
                            &ActiveObjectMenuPanel::SignalThirdButtonClicked);
        AddItem(third_, StretchFixed);
    }
}

ActiveObjectMenuPanel* ActiveObjectMenuPanel::Create(QObject* receiver, const char* routeFromSlot,
                                                     const char* routeToSlot, const char* thirdSlot)
{
    if (!receiver)
        return nullptr;
    auto* panel = new ActiveObjectMenuPanel;
    connect(panel, SIGNAL(SignalRouteFromClicked()), receiver, routeFromSlot);
    connect(panel, SIGNAL(SignalRouteToClicked()), receiver, routeToSlot);
    connect(panel, SIGNAL(SignalThirdButtonClicked()), receiver, thirdSlot);
    panel->SetupButtons(Routing::IsAnyRoutingEngineAvailable(), true,
                        System::UIString("OrganizationsInBuildingWidget", "Show on map"));
    return panel;
}
