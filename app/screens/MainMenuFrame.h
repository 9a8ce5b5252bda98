#pragma once

#include "app/screens/FrameSupport.h"
#include "ui/framework/FrameContext.h"
#include "ui/framework/ScreenFrame.h"

#include <boost/any.hpp>

class QGraphicsItem;

// The main menu's content as its frame drives it; made by the widget factory.
class IMainMenuWidget
{
public:
    virtual ~IMainMenuWidget() = default;
    virtual QGraphicsWidget* GetGraphicsWidget() = 0;
    // The item that gets the keyboard focus after a switch; null for none.
    virtual QGraphicsItem* GetFocusItem() = 0;
    // Brings the content up to date before the menu is shown.
    virtual void Prepare() = 0;
    virtual void RestoreState(boost::any* state) = 0;
    virtual void SaveState(boost::any* state) = 0;
};

// The main menu, the system's home screen ("main_menu_frame", also "frame_has_search_panel"):
// the open city, the grid of buttons published under "main_menu" and the bottom row. Actions:
// "Exit" (context), "Settings" (overflow, key "2") and "City select" (overflow, key "z"). Keeps
// the focused grid button per visit in its context, starts positioning when shown, keeps the
// business-statistics context, and drops its widget when the city is about to close.
// GUI thread only.
class MainMenuFrame : public System::ScreenFrame
{
    Q_OBJECT
public:
    // The frame's record in its context: the widget's saved state (an int, the focused index).
    class InternalData : public AppScreens::AnyFrameData
    {
    };

    MainMenuFrame();

    void Initialize() override;
    void Register() override;
    System::UIString GetCaption() override;
    std::list<std::string> GetCategories() override;
    System::UIString GetMenuButtonText() override;
    System::AnimationSettings GetAnimationSettings() override { return settings_; }
    QGraphicsWidget* GetFocusItem() override;
    void PassGlobalData(System::IFrameContextContainer<System::IFrameGlobalData>& data) override;
    void OnShowing(const System::SwitchFrameContextPtr& record) override;
    void OnShown(const System::SwitchFrameContextPtr& record) override;
    void OnHiding(const System::SwitchFrameContextPtr& record) override;
    void OnHidden(const System::SwitchFrameContextPtr& record) override;
    QGraphicsWidget* GetWidget() override;

public slots:
    virtual void OnAppExit();
    void OnCityClicked();
    void OnDataFileAboutToClose();
    void OnSettingsClicked();
    void OnPushDialClicked();
    // Starts positioning unless a source already runs; nothing without a location service.
    void StartLocationSerivce();

private:
    void ShowFrameNamed(const std::string& name);

    System::AnimationSettings settings_;
    IMainMenuWidget* widget_ = nullptr;   // kept across visits until the city is about to close
};
