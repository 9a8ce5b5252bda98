#include "app/shell/MainApplication.h"

#include "app/shell/CustomStyle.h"
#include "app/shell/DisplayResolutionImpl.h"
#include "app/shell/MainWindow.h"
#include "app/shell/QuitOnSignal.h"
#include "app/shell/VortMobileApplication.h"
#include "core/packages/DelayedInstall.h"
#include "core/common/IDataFile.h"
#include "core/localisation/Localisation.h"
#include "core/resources/ResourceFile.h"
#include "core/settings/StaticEntry.h"
#include "core/settings/ThemePresets.h"
#include "core/common/IDeviceManager.h"
#include "location/device/IInputDevices.h"
#include "platform/StartupHooks.h"
#include "system/logging/Logger.h"
#include "system/registry/Module.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextCodec>
#include <QThreadPool>

#include <clocale>
#include <cstring>
#include <exception>
#include <new>

namespace App {

namespace {

StageObserver& Observer()
{
    static StageObserver observer;   // set before main_application runs; main thread only
    return observer;
}

bool g_locale_codec_set = false;   // main thread only

// Moves the stage variable on, tells the observer and traces the stage in the log.
void EnterStage(const char*& stage, const char* next)
{
    stage = next;
    if (Observer())
        Observer()(next);
    QZ_LOG(3, "main_application", QStringLiteral("Stage: %1").arg(QLatin1String(next)));
}

void WriteRawLine(const QString& text)
{
    QMutexLocker lock(&System::g_LoggerMutex);
    System::Logger::Instance().WriteRaw(text);
}

// The stages after the event loop, up to "destroy_qapp" (the application object still exists).
void RunShutDownStages(const char*& stage, MainWindow* window, const QString& resource_path)
{
    EnterStage(stage, "deinitialize");
    auto device_manager = Resolve<Mobility::IDeviceManager>();
    if (device_manager)
        device_manager->PrepareToQuit();
    main_deinitialize();
    auto input_devices = Resolve<Core::IInputDevices>();
    if (input_devices)
        input_devices->SetDisableSipOpening(true);
    QThreadPool::globalInstance()->waitForDone();
    Core::SyncSettings();

    EnterStage(stage, "deinitialize_modules");
    System::ReleaseModules(System::GlobalModuleList());

    EnterStage(stage, "deinitialize_resources");
    Resources::UnregisterResourceFile(resource_path);

    EnterStage(stage, "run_update");
    RunDelayedInstall();

    EnterStage(stage, "delete_window");
    delete window;

    EnterStage(stage, "unload_translation");
    Core::UnloadTranslation();

    EnterStage(stage, "destroy_qapp");
    input_devices.reset();
    device_manager.reset();
}

// Runs every stage; the caller catches what escapes. `stage` always names the current stage.
int RunStages(const QStringList& arguments, const char*& stage)
{
    EnterStage(stage, "pre_init");
    if (!main_pre_initialize()) {
        QZ_LOG(0, "main_application", QStringLiteral("main_pre_initialize() failed."));
        return 1;
    }

    EnterStage(stage, "qapplication_construction");
    QtArguments qt_arguments(arguments);
    DisplayResolutionImpl::SetForcedDisplayResolution(300.1f);
    // The Qt 4 graphics systems do not exist in Qt 5: the OpenGL build flag changes nothing here.
    VortMobileApplication app(qt_arguments.Count(), qt_arguments.Vector());
    // Constructing the application object takes the C locale from the environment; keep "C".
    std::setlocale(LC_ALL, "C");

    EnterStage(stage, "post_init");
    if (!g_locale_codec_set) {
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
        g_locale_codec_set = true;
    }
    if (!main_post_initialize()) {
        QZ_LOG(0, "main_application", QStringLiteral("main_post_initialize() failed."));
        return 1;
    }
    QApplication::setStyle(new CustomStyle);
    const QString theme_name = QStringLiteral("size500");
    Core::SetThemePrefixes(QStringLiteral("size500"), QStringLiteral("size300"));

    EnterStage(stage, "theme_and_resources");
    SelectTheme(theme_name);
    const QString resource_path = Resources::ResourceFilePath();
    Resources::RegisterResourceFile(resource_path);
    // Random numbers come from QRandomGenerator::global(), which seeds itself from the system.
    const bool translation_found = Core::LoadTranslation();

    EnterStage(stage, "init_modules");
    System::InitModules(System::GlobalModuleList());

    EnterStage(stage, "main_window");
    auto* window = new MainWindow;
    window->SetAskLanguage(!translation_found);
    if (auto manager = Resolve<System::IScreenManager>())
        manager->SetMainMenuFrameName("main_menu_frame");
    // Without a window manager a full-screen request keeps the default size: fill the screen first.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->setGeometry(screen->geometry());
    window->showFullScreen();

    EnterStage(stage, "app_exec");
    int result = 0;
    {
        const QuitOnSignal quitOnSignal;
        result = QApplication::exec();
    }

    RunShutDownStages(stage, window, resource_path);
    return result;
}

} // namespace

void SetStageObserver(StageObserver observer)
{
    Observer() = std::move(observer);
}

QtArguments::QtArguments(const QStringList& arguments)
{
    bytes_.reserve(arguments.size());
    for (const QString& argument : arguments)
        bytes_.push_back(argument.toLocal8Bit());
    for (QByteArray& bytes : bytes_)
        pointers_.push_back(bytes.data());
    count_ = static_cast<int>(pointers_.size());
    if (!pointers_.empty())
        pointers_.push_back(nullptr);   // argv[argc] is null, as from the C runtime
}

} // namespace App

int main_application(const QStringList& arguments)
{
    const char* stage = "begin";
    try {
        const int result = App::RunStages(arguments, stage);
        if (std::strcmp(stage, "destroy_qapp") == 0) {
            App::EnterStage(stage, "post_finalize");
            main_post_finalize();
        }
        return result;
    } catch (const std::bad_alloc& e) {
        App::WriteRawLine(QStringLiteral("Unhandled bad_alloc exception in main: %1, stage: %2")
                              .arg(QString::fromLocal8Bit(e.what()), QLatin1String(stage)));
    } catch (const std::exception& e) {
        App::WriteRawLine(QStringLiteral("Unhandled exception in main: %1, stage: %2")
                              .arg(QString::fromLocal8Bit(e.what()), QLatin1String(stage)));
    } catch (...) {
        App::WriteRawLine(QStringLiteral("Unhandled non-STL exception in main, stage: %1").arg(QLatin1String(stage)));
    }
    App::WriteRawLine(QStringLiteral("Abnormal program termination!"));
    main_abnormal_termination();
    return -1;
}
