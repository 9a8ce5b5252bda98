#pragma once

#include "system/registry/QZComponentBase.h"
#include "system/strings/UIString.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

namespace Core {

// The greeting dialog as the screens show it: caption and text above the theme image, one
// button; the dialog closes itself when the button is pressed.
struct NewYearGreetingDialog
{
    System::UIString caption;
    System::UIString text;
    QString imageName;
    System::UIString leftButton;
};

// What the greeting needs of the screens and the usage statistics, which lie above core: the
// application shell installs it at start-up. An empty member stands for a missing component.
struct NewYearGreetingShell
{
    // The first screen manager as a Qt object (its signal SignalFirstFrameShown(), where it has
    // one, starts the first check); null when none is registered.
    std::function<QObject*()> screenManager;
    // Hands the dialog to the screen manager to be shown modally; false when there is none.
    std::function<bool(const NewYearGreetingDialog&)> openDialog;
    // Records the usage-statistics action "HappyNewYear" of the group "EasterEggs".
    std::function<void()> recordGreeting;
};

// Installs the shell's services for every greeting component. GUI thread, before the
// components named "start_up" are resolved.
void SetNewYearGreetingShell(NewYearGreetingShell shell);

// The component "EasterEggsNewYear", published under the name "start_up": greets the user once
// per New Year when the application becomes active between noon of 31 December and the end of
// 1 January (local time). The New Year greeted last is the user-scope setting
// "Core"/"LastYearHNYMsg" (2000 when absent). GUI thread only.
class EasterEggsNewYear : public System::QZComponentBase
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;
    // `clock` gives the current local date and time; the system clock when empty.
    explicit EasterEggsNewYear(Clock clock = Clock());

    // Connects the first device manager's activation and the first screen manager's first frame.
    void Initialize() override;
    void Register() override;

    // Whether today lies in the greeting window of a New Year not greeted yet.
    bool IsHappyNewYearMessageRequired();
    // Hands the greeting to the screen manager; false when there is none.
    bool ShowHappyNewYearMessage();
    // Remembers the New Year just greeted and counts the greeting in the usage statistics.
    void HappyNewYearMessageWasShown();

public slots:
    void OnApplicationActivate(bool is_active);
    void OnFirstFrameShown();

private:
    QDateTime Now() const;

    Clock clock_;
};

} // namespace Core
