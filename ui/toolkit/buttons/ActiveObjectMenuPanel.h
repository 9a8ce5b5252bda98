#pragma once

#include "system/strings/UIString.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"

class GraphicsTextButtonPrimitive;

// The row of buttons under an object on a card or callout: "Route to", "Route from" and a third
// button with the caller's caption. It only turns taps into its signals; its owner decides what
// they do. Filled once; the buttons are its child items. GUI thread only.
class ActiveObjectMenuPanel : public GraphicsPanelPrimitive
{
    Q_OBJECT

public:
    explicit ActiveObjectMenuPanel(QGraphicsItem* parent = nullptr);

    // Adds the route buttons, a spacer and the third button as asked; nothing once any button
    // exists.
    void SetupButtons(bool routeButtons, bool thirdButton, const System::UIString& caption);
    // A panel without parent whose signals reach the receiver's slots (Qt slot signatures, as
    // SLOT() gives them), with the route buttons when some routing engine is available and a
    // "Show on map" third button; null for a null receiver.
    static ActiveObjectMenuPanel* Create(QObject* receiver, const char* routeFromSlot, const char* routeToSlot,
                                         const char* thirdSlot);

    GraphicsTextButtonPrimitive* RouteToButton() const { return routeTo_; }
    GraphicsTextButtonPrimitive* RouteFromButton() const { return routeFrom_; }
    GraphicsTextButtonPrimitive* ThirdButton() const { return third_; }

signals:
    void SignalRouteFromClicked();
    void SignalRouteToClicked();
    void SignalThirdButtonClicked();

private:
    GraphicsTextButtonPrimitive* MakeButton(const QString& name, const System::UIString& caption,
                                            void (ActiveObjectMenuPanel::*signal)());

    GraphicsTextButtonPrimitive* routeTo_ = nullptr;
    GraphicsTextButtonPrimitive* routeFrom_ = nullptr;
    GraphicsTextButtonPrimitive* third_ = nullptr;
};
