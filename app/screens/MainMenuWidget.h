#pragma once

#include "app/screens/MainMenuFrame.h"
#include "ui/framework/WidgetFactory.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"
#include "ui/toolkit/buttons/GraphicsButtonPrimitive.h"

#include <QPointer>

class GraphicsImagePrimitive;
class GraphicsTextPrimitive;
class NotificationPanel;
class ScreenButtonsGraphicsWidget;

// The button at the top of the main menu that shows the open city's name.
class MainMenuCityButton : public GraphicsButtonPrimitive
{
    Q_OBJECT
public:
    explicit MainMenuCityButton(QGraphicsItem* parent);
    void SetText(const System::UIString& text);
    QString Text() const;

private:
    QPointer<GraphicsTextPrimitive> text_;
    QPointer<GraphicsImagePrimitive> image_;
};

// The main menu's content: the city button, the grid of enabled "main_menu" buttons in
// order-key order (filled once per widget) and the bottom row with the notification buttons
// (or a place holder) and the settings button. Its buttons call the frame's slots. GUI thread
// only.
class MainMenuWidget : public GraphicsPanelPrimitive,
                       public WidgetFactoryItem<IMainMenuWidget, MainMenuWidget, MainMenuFrame>,
                       public IMainMenuWidget
{
    Q_OBJECT
public:
    explicit MainMenuWidget(MainMenuFrame* frame);

    QGraphicsWidget* GetGraphicsWidget() override { return this; }
    QGraphicsItem* GetFocusItem() override;
    // Refresh, then lays the grid out.
    void Prepare() override;
    // Focuses the saved grid index (an int; an index beyond the buttons focuses none), repaints
    // and lets the what's-new page appear when due. A saved value of another type restores nothing.
    void RestoreState(boost::any* state) override;
    void SaveState(boost::any* state) override;
    // The city name and the notification row; the grid only while it is empty.
    void Refresh();

    MainMenuCityButton* CityButton() const { return city_; }
    ScreenButtonsGraphicsWidget* Grid() const { return grid_; }
    NotificationPanel* Notifications() const { return notifications_; }
    GraphicsPlaceHolderPrimitive* PlaceHolder() const { return placeHolder_; }

public slots:
    void OnNotificationCountChanged();
    void AndroidShowSDCardWarning() {}
    void AndroidOpenApplicationSettings() {}

private:
    MainMenuCityButton* city_;
    NotificationPanel* notifications_;
    GraphicsPlaceHolderPrimitive* placeHolder_;
    GraphicsPanelPrimitive* inner_;
    ScreenButtonsGraphicsWidget* grid_;
    QPointer<QGraphicsWidget> firstButton_;
};
