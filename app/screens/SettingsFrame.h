#pragma once

#include "app/screens/FrameSupport.h"
#include "ui/framework/ScreenFrame.h"

// The settings screen's grid as its frame drives it; made by the widget factory.
class ISettingsWidget
{
public:
    virtual ~ISettingsWidget() = default;
    virtual QGraphicsWidget* GetGraphicsWidget() = 0;
    virtual void Prepare() = 0;
    virtual void RestoreState(boost::any* state) = 0;
    virtual void SaveState(boost::any* state) = 0;
};

// The control panel ("settings_frame"): a grid of the buttons published under "control_panel"
// in order-key order. Keeps the focused button per visit in its context; each visit builds a
// fresh grid. GUI thread only.
class SettingsFrame : public System::ScreenFrame
{
    Q_OBJECT
public:
    // The frame's record in its context: the grid's saved focus.
    class InternalData : public AppScreens::AnyFrameData
    {
    };

    SettingsFrame();

    void Register() override;
    System::UIString GetCaption() override;
    System::AnimationSettings GetAnimationSettings() override;
    void OnShowing(const System::SwitchFrameContextPtr& record) override;
    void OnShown(const System::SwitchFrameContextPtr& record) override;
    void OnHiding(const System::SwitchFrameContextPtr& record) override;
    void OnHidden(const System::SwitchFrameContextPtr& record) override;
    QGraphicsWidget* GetWidget() override;
    virtual ISettingsWidget* CreateWidget();

public slots:
    // Lays the current frame out again, once the switch has finished.
    void SlotUpdateStyle();

private:
    ISettingsWidget* widget_ = nullptr;   // released each time the frame is hidden
};
