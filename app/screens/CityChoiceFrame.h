#pragma once

#include "ui/framework/ScreenFrame.h"

#include <QString>

class QGraphicsWidget;

// The city choice screen's list as its frame drives it; made by the widget factory.
class ICityChoiceWidget
{
public:
    virtual ~ICityChoiceWidget() = default;
    virtual QGraphicsWidget* GetGraphicsWidget() = 0;
    // Rebuilds the list of cities.
    virtual void LoadCities() = 0;
    // A hint the frame copies into its transition settings.
    virtual bool QueryTransitionHint() = 0;
    // Offers the file picker; nothing by default.
    virtual void ChooseFromFile() {}
};

// The screen on which the user picks the city data file to work with ("city_choice_frame";
// also published as CityChoiceFrame under "startup_screen", the screen the start shows when no
// city could be opened). Its list widget is made on first use, refilled each time the frame is
// about to be shown and released when it is hidden. Actions: "Exit" (context category +
// "_Initial") and "Select from file" (overflow, key "2"); buttons published under
// "choice_city_init" join its overflow menu. GUI thread only, except ValidateJob.
class CityChoiceFrame : public System::ScreenFrame
{
    Q_OBJECT
public:
    // The result of one validation job.
    struct ValidateData
    {
        QString path;
        int result = 1;   // 0 valid; 1 failed (also without a data-file component); 2 cancelled
    };

    CityChoiceFrame();

    void Register() override;
    void Initialize() override;
    System::UIString GetCaption() override;
    System::AnimationSettings GetAnimationSettings() override;
    QGraphicsWidget* GetWidget() override;
    void OnShowing(const System::SwitchFrameContextPtr& record) override;
    void OnShown(const System::SwitchFrameContextPtr& record) override;
    void OnHidden(const System::SwitchFrameContextPtr& record) override;

    // The worker of a validation job, on a pool thread: waits `animationPeriodMs` + 0.1 ms
    // (read by the caller on the GUI thread) so that the dialog has appeared, then has the
    // data-file component check the file (a file recorded as validated passes at once; a
    // passed check is recorded). Always true; reports through `result`.
    static bool ValidateJob(int id, const bool& cancel, ValidateData& result, QString path, int animationPeriodMs);

public slots:
    void OnAppExit();
    void LoadCities();
    void OnChooseFromFileClicked();

private:
    ICityChoiceWidget* widget_ = nullptr;   // released when the frame is hidden
};
