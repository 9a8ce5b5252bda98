#include "app/shell/MainWindow.h"

#include "app/shell/DisplayResolutionImpl.h"
#include "app/screens/LanguageChoiceDialog.h"
#include "app/shell/StartupCityOpener.h"
#include "core/settings/BuildFlags.h"
#include "core/settings/Directories.h"
#include "core/packages/DelayedInstall.h"
#include "core/common/IDataFile.h"
#include "core/settings/ISettings.h"
#include "core/localisation/Localisation.h"
#include "core/resources/ResolvePath.h"
#include "core/common/IDeviceManager.h"
#include "location/device/IInputDevices.h"
#include "network/update/ICityLoadFrame.h"
#include "network/update/IUpdateNotifier.h"
#include "core/services/Actions.h"
#include "system/build/AppConstants.h"
#include "system/build/BuildInfo.h"
#include "system/registry/ComponentRegistry.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"
#include "system/strings/UIString.h"
#include "ui/manager/HtmlDialog.h"
#include "ui/manager/MainSceneViewManager.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QX11Info>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <exception>
#include <memory>

namespace {

const char* const kLicenseGroup = "LicenseAgreement";

bool g_first_show = true;     // GUI thread only
bool g_cities_offered = false; // GUI thread only

QString AgreementPath()
{
    return Resources::ResolveLocalizedPath(System::UIString("VortResources", ":/license/tuvo_en.txt"));
}

void ApplyConfiguredLogLevel()
{
    QMutexLocker lock(&System::g_LoggerMutex);
    System::Logger::Instance().ApplyConfiguredLevel();
}

boost::shared_ptr<Core::ISettingEntry> LicenseEntry()
{
    return Core::GetSettingEntry(QLatin1String(kLicenseGroup), Core::ScopeGlobal);
}

void StoreAgreement(int value)
{
    if (auto entry = LicenseEntry())
        entry->SetInt(MainWindow::AgreementKey(), value);
}

void RecordLicenseAction(const char* accepted)
{
    QMap<QString, QString> parameters;
    parameters.insert(QStringLiteral("accepted"), QLatin1String(accepted));
    Statistics::Actions::AddAction(1, QStringLiteral("License"), parameters, false);
}

// The main menu once the switch that runs now has ended: the screen manager shows it only
// between switches.
void ShowMainMenuWhenIdle()
{
    const auto manager = Resolve<MainSceneViewManager>();
    if (!manager)
        return;
    if (!manager->IsInputBlocked() || !manager->GetCurrentFrame()) {
        manager->ShowMainMenu(false);
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(manager.get(), &MainSceneViewManager::SignalFinishedSwitchFrame, manager.get(),
                                   [connection] {
                                       QObject::disconnect(*connection);
                                       ShowMainMenuWhenIdle();
                                   },
                                   Qt::QueuedConnection);
}

void ShowFrame(const char* name, const System::IFrameContextPtr& context)
{
    auto manager = Resolve<System::IScreenManager>();
    auto frame = System::ResolveByName<System::IScreenFrame>(name);
    if (manager && frame)
        manager->ShowScreenFrame(frame, context, 1, QVariant());
}

} // namespace

MainWindow::MainWindow()
    : QWidget(nullptr)
{
    SetOrientationProperty();
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_StyledBackground, false);
    installEventFilter(this);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setObjectName(QStringLiteral("MainWindow"));

    display_resolution_ = System::MakeComponentHolder(new DisplayResolutionImpl(this));
    screen_manager_ = System::MakeComponentHolder(new MainSceneViewManager(this));
    Resolve<Core::IInputDevices>();
    setWindowTitle(BuildInfo::DisplayName().SourceText());
    if (Core::IsTestability())
        QZ_LOG(-1, "MainWindow", QStringLiteral("TDriver support is not available."));
}

MainWindow::~MainWindow()
{
    display_resolution_.reset();
    screen_manager_.reset();
}

void MainWindow::SetOrientationProperty()
{
    if (!QX11Info::isPlatformX11() || !QX11Info::display())
        return;
    Display* display = QX11Info::display();
    const Atom property = XInternAtom(display, "_MEEGOTOUCH_ORIENTATION_ANGLE", False);
    const long angle = 270;   // Xlib takes 32-bit items as long
    XChangeProperty(display, static_cast<Window>(winId()), property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&angle), 1);
}

void MainWindow::ResetStartFlags()
{
    g_first_show = true;
    g_cities_offered = false;
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        if (auto devices = Resolve<Mobility::IDeviceManager>())
            devices->SetApplicationActive(event->type() == QEvent::WindowActivate);
    }
    return QWidget::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::LanguageChange) {
        // Nudging the geometry makes every child lay out its retranslated texts again.
        const QRect remembered = geometry();
        setGeometry(remembered.adjusted(2, 2, 1, 1));
        if (isFullScreen())
            showFullScreen();
        else
            setGeometry(remembered);
    }
    return false;
}

void MainWindow::paintEvent(QPaintEvent*) {}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!g_first_show)
        return;
    g_first_show = false;
    SetLanguageStage();
}

QString MainWindow::AgreementKey()
{
    const QString language = Core::GetApplicationLanguage();
    if (language == QLatin1String("ru"))
        return QStringLiteral("AcceptedId");
    return QStringLiteral("AcceptedId_") + language;
}

int MainWindow::AgreementLength()
{
    QFile file(AgreementPath());
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return QString::fromUtf8(file.readAll()).size();
}

bool MainWindow::IsAgreementNeeded()
{
    if (BuildInfo::IsEditionA() || BuildInfo::IsEditionB())
        return false;
    if (!Resolve<Core::ISettings>())
        return false;
    auto entry = LicenseEntry();
    if (!entry)
        return false;
    return entry->GetInt(AgreementKey(), 0) != AgreementLength();
}

void MainWindow::SetLanguageStage()
{
    if (!AppConstants::IsLanguageChoiceEnabled() || !ask_language_) {
        CheckLicenseStage();
        return;
    }
    auto* dialog = new LanguageChoiceDialog(System::UIString("MainWindow", "Choose Language"),
                                            System::UIString("MainWindow", "Exit"), System::UIString::null,
                                            true, true);
    connect(dialog, SIGNAL(LeftBtn()), qApp, SLOT(quit()), Qt::QueuedConnection);
    connect(dialog, SIGNAL(SignalDone()), this, SLOT(CheckLicenseStage()), Qt::QueuedConnection);
    if (auto manager = Resolve<System::IScreenManager>())
        manager->OpenModalDialog(System::MakeModalDialogPtr(dialog));
    else
        qDeleteLaterObject<System::IModalDialog>(dialog, false);
}

void MainWindow::CheckLicenseStage()
{
    if (!IsAgreementNeeded()) {
        RunApplication();
        return;
    }
    auto* dialog = new HtmlDialog(System::UIString("MainWindow", "User Agreement"), 0,
                                  System::UIString("MainWindow", "Accept"), System::UIString("MainWindow", "Reject"));
    dialog->LoadFile(AgreementPath(), true);
    connect(dialog, SIGNAL(LeftBtn()), this, SLOT(LicenseRejected()), Qt::QueuedConnection);
    connect(dialog, SIGNAL(RightBtn()), this, SLOT(LicenseAccepted()), Qt::QueuedConnection);
    if (auto manager = Resolve<System::IScreenManager>())
        manager->OpenModalDialog(System::MakeModalDialogPtr(dialog));
    else
        qDeleteLaterObject<System::IModalDialog>(dialog, false);
}

void MainWindow::LicenseAccepted()
{
    RecordLicenseAction("yes");
    StoreAgreement(AgreementLength());
    RunApplication();
}

void MainWindow::LicenseRejected()
{
    RecordLicenseAction("no");
    StoreAgreement(0);
    QCoreApplication::quit();
}

void MainWindow::RunApplication()
{
    const QString version = QString::number(AppConstants::GetVersionNumber(), 16);
    if (auto core = Core::GetSettingEntry(QStringLiteral("Core"), Core::ScopeGlobal)) {
        if (core->GetString(QStringLiteral("LastRunVersion")) != version) {
            core->SetString(QStringLiteral("LastRunVersion"), version);
            if (auto notifier = Resolve<Network::IUpdateNotifier>())
                notifier->ResetNotification();
        }
    }

    ResolveList<System::QZComponentBase>("start_up");

    if (Core::ProcessDelayedPackages()) {
        auto context = System::MakeFrameContext();
        context->localData.Set(boost::make_shared<System::StartupInstallLocalData>(true));
        ShowFrame("startup_install", context);
        ApplyConfiguredLogLevel();
        return;
    }

    if (OpenLastCity()) {
        ApplyConfiguredLogLevel();
        return;
    }
    ShowFirstScreenWithoutCity();
    OpenFoundCity();
    ApplyConfiguredLogLevel();
}

bool MainWindow::OpenLastCity()
{
    try {
        bool exists = false;
        QString path;
        if (auto user = Core::GetSettingEntry(QStringLiteral("Core"), Core::ScopeUser))
            path = user->GetString(QStringLiteral("LastCityDatabase"), QString(), &exists);
        if (path.isEmpty())
            return false;
        auto data_file = Resolve<Core::IDataFile>();
        if (!data_file)
            return false;
        const bool cancel = false;
        if (!data_file->ValidateDataFile(path, false, exists, cancel, true))
            return false;
        if (data_file->OpenDataFile(path) != 1)
            return false;
        if (auto manager = Resolve<System::IScreenManager>())
            manager->ShowMainMenu(false);
        return true;
    } catch (const std::exception& e) {
        QZ_LOG(1, "RunApplication", QStringLiteral("Open database failed: %1").arg(QString::fromLocal8Bit(e.what())));
        return false;
    }
}

void MainWindow::OpenFoundCity()
{
    if (cityOpener_)
        return;
    cityOpener_ = new StartupCityOpener([] { ShowMainMenuWhenIdle(); }, this);
    if (!cityOpener_->Start()) {
        delete cityOpener_;
        cityOpener_ = nullptr;
    }
}

void MainWindow::ShowFirstScreenWithoutCity()
{
    auto lists = Resolve<Core::IDataFileList>();
    if (!lists)
        return;
    lists->ResetDataFileCache();
    const auto packages = lists->GetDataFileList(true, &Core::IDataFileList::FileInfo::PkgSort);
    if (packages.isEmpty() && !g_cities_offered) {
        if (auto offer = Resolve<Network::ICityLoadFrame>()) {
            offer->OfferCities();
            g_cities_offered = true;
            return;
        }
    }
    ShowFrame("startup_screen", System::MakeFrameContext());
}
