#pragma once

#include "app/screens/PageFrame.h"

// The main menu screen (component name "main_menu_frame"). Each time it is shown (from the event
// loop) it starts the location service when no position source runs,
// and lets the what's-new controller show its page when due. GUI thread only.
class MainMenuFrame : public PageFrame
{
    Q_OBJECT
public:
    MainMenuFrame();
    void Register() override;
    void OnShown(const System::SwitchFrameContextPtr& record) override;

private slots:
    void OnShowWhatsNewIfRequired();
    // Starts positioning unless a source already runs; nothing without a location service.
    void StartLocationSerivce();
};
