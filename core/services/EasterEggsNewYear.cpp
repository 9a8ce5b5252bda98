#include "core/services/EasterEggsNewYear.h"

#include "core/common/IDeviceManager.h"
#include "core/settings/ISettings.h"
#include "system/logging/Logger.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <QMetaObject>
#include <QObject>

namespace Core {

namespace {

const char* const kGroup = "Core";
const char* const kLastYearKey = "LastYearHNYMsg";
constexpr int kNoYearGreeted = 2000;

// The shell's services; written at start-up and read on the GUI thread only.
NewYearGreetingShell& Shell()
{
    static NewYearGreetingShell shell;
    return shell;
}

} // namespace

void SetNewYearGreetingShell(NewYearGreetingShell shell)
{
    Shell() = std::move(shell);
}

EasterEggsNewYear::EasterEggsNewYear(Clock clock)
    : System::QZComponentBase("EasterEggsNewYear"), clock_(std::move(clock))
{
    QZ_LOG(-1, "EasterEggsNewYear", QStringLiteral("<NYEE> construction"));
}

void EasterEggsNewYear::Register()
{
    RegisterComponent();
    System::RegisterComponentNames(this, "start_up");
}

void EasterEggsNewYear::Initialize()
{
    QZ_LOG(-1, "InitializeComponent", QStringLiteral("<NYEE> initialize"));
    const auto devices = ResolveList<Mobility::IDeviceManager>(std::string(), 1);
    if (!devices.empty()) {
        if (auto* sender = dynamic_cast<QObject*>(devices.front().get()))
            connect(sender, SIGNAL(SignalActivate(bool)), this, SLOT(OnApplicationActivate(bool)));
    }
    if (Shell().screenManager) {
        QObject* screens = Shell().screenManager();
        if (screens && screens->metaObject()->indexOfSignal("SignalFirstFrameShown()") >= 0)
            connect(screens, SIGNAL(SignalFirstFrameShown()), this, SLOT(OnFirstFrameShown()));
    }
}

QDateTime EasterEggsNewYear::Now() const
{
    return clock_ ? clock_() : QDateTime::currentDateTime();
}

void EasterEggsNewYear::OnFirstFrameShown()
{
    QZ_LOG(-1, "OnFirstFrameShown", QStringLiteral("<NYEE> OnFirstFrameShown"));
    // Checked from the event loop, once the first frame is on the screen.
    QMetaObject::invokeMethod(this, "OnApplicationActivate", Qt::QueuedConnection, Q_ARG(bool, true));
}

void EasterEggsNewYear::OnApplicationActivate(bool is_active)
{
    if (!is_active) {
        QZ_LOG(-1, "OnApplicationActivate", QStringLiteral("<NYEE> OnApplicationActivate: deactivated"));
        return;
    }
    if (!IsHappyNewYearMessageRequired())
        return;
    QZ_LOG(-1, "OnApplicationActivate", QStringLiteral("<NYEE> OnApplicationActivate: try to show"));
    if (ShowHappyNewYearMessage()) {
        QZ_LOG(-1, "OnApplicationActivate", QStringLiteral("<NYEE> OnApplicationActivate: yes"));
        HappyNewYearMessageWasShown();
    }
}

bool EasterEggsNewYear::IsHappyNewYearMessageRequired()
{
    const QDateTime now = Now();
    const QDate today = now.date();
    if (today.month() == 12 && today.day() == 31) {
        const bool afterNoon = now.time() >= QTime(12, 0);
        QZ_LOG(-1, "IsHappyNewYearMessageRequired", QStringLiteral("<NYEE> date check: %1").arg(afterNoon ? 1 : 0));
        if (!afterNoon)
            return false;
    } else if (today.month() == 1 && today.day() == 1) {
        QZ_LOG(-1, "IsHappyNewYearMessageRequired", QStringLiteral("<NYEE> date check: 1/1"));
    } else {
        QZ_LOG(-1, "IsHappyNewYearMessageRequired", QStringLiteral("<NYEE> not required."));
        return false;
    }

    int year = kNoYearGreeted;
    if (const auto entry = GetSettingEntry(QLatin1String(kGroup), ScopeUser)) {
        bool found = true;
        year = entry->GetInt(QLatin1String(kLastYearKey), kNoYearGreeted, &found);
        if (!found)
            year = kNoYearGreeted;
    }
    // The holiday greeted last spans 1 June of the year before it to 1 June of its own year.
    const bool required = today > QDate(year, 6, 1) || today < QDate(year - 1, 6, 1);
    QZ_LOG(-1, "IsHappyNewYearMessageRequired",
           QStringLiteral("<NYEE> already shown check: %1 last year %2").arg(required ? 1 : 0).arg(year));
    return required;
}

bool EasterEggsNewYear::ShowHappyNewYearMessage()
{
    QZ_LOG(-1, "ShowHappyNewYearMessage", QStringLiteral("<NYEE> ShowHappyNewYearMessage"));
    const NewYearGreetingDialog dialog{System::UIString("EasterEggsNewYear", "Congratulation"),
                                       System::UIString("EasterEggsNewYear", "Happy new year! We love you!"),
                                       QStringLiteral("ModalDialogTopImageHappyNewYear"),
                                       System::UIString("EasterEggsNewYear", "Thanks")};
    return Shell().openDialog && Shell().openDialog(dialog);
}

void EasterEggsNewYear::HappyNewYearMessageWasShown()
{
    const QDate today = Now().date();
    const int year = today.month() > 5 ? today.year() + 1 : today.year();
    QZ_LOG(-1, "HappyNewYearMessageWasShown", QStringLiteral("<NYEE> HappyNewYearMessageWasShown for %1").arg(year));
    if (const auto entry = GetSettingEntry(QLatin1String(kGroup), ScopeUser))
        entry->SetInt(QLatin1String(kLastYearKey), year);
    if (Shell().recordGreeting)
        Shell().recordGreeting();
}

} // namespace Core
