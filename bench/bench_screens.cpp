// The application's screens against Qt's own floor, on the real application under the display:
// (1) from starting the process to the main menu's first painted frame, against a bare
// QApplication showing a QGraphicsView of the same size with one text item (goal: at most 2x);
// (2) opening the large demo city from the tap on the city choice to the main menu's first
// painted frame, against one checksum pass over the file (goal: at most 1.5x); the screen
// manager's switch animation that follows is the screens' look, not the opening, and is printed
// beside the figure only. Each figure is the median of five runs in child processes of this
// program; the log's stages are printed beside them.
#include "app/screens/CityChoiceWidget.h"
#include "app/shell/MainApplication.h"
#include "app/shell/MainWindow.h"
#include "core/settings/ISettings.h"
#include "data/container/CCRC32.h"
#include "platform/StartupHooks.h"
#include "system/registry/Resolve.h"
#include "tools/datafile_builder/datafile_builder.h"
#include "tools/demo_city/city_plan.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/ScreenFrame.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "bench/bench_goal.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char* const kChildVariable = "QZ_BENCH_SCREENS_CHILD";
QString g_self;

void Say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

double Since(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Watches the paint events of the application: the first one while the main menu stands is
// reported; with `reopen` the city choice is shown next and its city opened again, and the
// first paint once the main menu is the current frame (its switch animation begun) is reported,
// then the end of that animation.
class MenuPaintWatch : public QObject
{
public:
    explicit MenuPaintWatch(bool reopen) : reopen_(reopen) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return QObject::eventFilter(watched, event);
        if (opening_ && !arrived_ && MenuIsCurrent()) {
            arrived_ = true;
            QTimer::singleShot(0, this, [this] {
                std::printf("reopen_ms %.3f\n", Since(openStart_));
                std::fflush(stdout);
            });
        }
        if (MenuStands())
            QTimer::singleShot(0, this, [this] { OnMenuPainted(); });
        return QObject::eventFilter(watched, event);
    }

private:
    static bool MenuIsCurrent()
    {
        const auto manager = Resolve<System::IScreenManager>();
        return manager && System::ComponentHasName(manager->GetCurrentFrame(), "main_menu_frame");
    }
    static bool MenuStands()
    {
        const auto manager = Resolve<System::IScreenManager>();
        return MenuIsCurrent() && !manager->IsInputBlocked();
    }
    void OnMenuPainted()
    {
        if (done_)
            return;
        if (opening_) {
            if (!arrived_)
                return;
            std::printf("settled_ms %.3f\n", Since(openStart_));
            std::fflush(stdout);
            done_ = true;
            QCoreApplication::quit();
            return;
        }
        Say("menu_painted");
        if (!reopen_) {
            done_ = true;
            QCoreApplication::quit();
            return;
        }
        opening_ = true;
        const auto manager = Resolve<System::IScreenManager>();
        manager->ShowScreenFrame(System::ResolveByName<System::IScreenFrame>("startup_screen"),
                                 System::IFrameContextPtr(), 1, QVariant());
        QTimer::singleShot(0, this, [this] { OpenWhenChoiceStands(); });
    }
    void OpenWhenChoiceStands()
    {
        const auto manager = Resolve<System::IScreenManager>();
        const auto frame = manager ? manager->GetCurrentFrame() : System::IScreenFramePtr();
        if (!frame || manager->IsInputBlocked() || !System::ComponentHasName(frame, "startup_screen")) {
            QTimer::singleShot(1, this, [this] { OpenWhenChoiceStands(); });
            return;
        }
        auto* list = dynamic_cast<CityChoiceWidget*>(frame->GetWidget());
        auto* city = list ? qobject_cast<CityChoiceButton*>(list->ItemAt(0)) : nullptr;
        if (!city) {
            Say("no city to open");
            QCoreApplication::quit();
            return;
        }
        openStart_ = std::chrono::steady_clock::now();
        city->Click();
    }

    bool reopen_;
    bool opening_ = false;
    bool arrived_ = false;
    bool done_ = false;
    std::chrono::steady_clock::time_point openStart_;
};

// The application with its agreement accepted, reporting stages and the main menu's paints.
int RunApplicationChild(bool reopen)
{
    auto hooks = std::make_shared<Platform::FakeStartupHooks>();
    static MenuPaintWatch* watch = nullptr;
    hooks->on_post_initialize = [reopen] {
        watch = new MenuPaintWatch(reopen);
        qApp->installEventFilter(watch);
        return true;
    };
    Platform::StartupHooks::Install(hooks);
    const auto start = std::chrono::steady_clock::now();
    App::SetStageObserver([start](const char* stage) {
        std::printf("stage %s %.1f ms\n", stage, Since(start));
        std::fflush(stdout);
        if (std::string(stage) == "main_window") {
            if (const auto entry = Core::GetSettingEntry(QStringLiteral("LicenseAgreement"), Core::ScopeGlobal))
                entry->SetInt(MainWindow::AgreementKey(), MainWindow::AgreementLength());
        }
    });
    return main_application({QStringLiteral("tuvoMobile")});
}

// Qt's own floor: a view of the same size showing one text item.
int RunFloorChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    QGraphicsScene scene(0, 0, 854, 480);
    scene.addText(QStringLiteral("tuvoMobile"));
    QGraphicsView view(&scene);
    struct FirstPaint : QObject
    {
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && !seen) {
                seen = true;
                QTimer::singleShot(0, qApp, [] {
                    Say("menu_painted");
                    QCoreApplication::quit();
                });
            }
            return false;
        }
        bool seen = false;
    } watch;
    view.viewport()->installEventFilter(&watch);
    view.setGeometry(0, 0, 854, 480);
    view.show();
    return app.exec();
}

// Runs one child; the milliseconds until it said `line` (or the number it printed after it),
// negative when it never did. Its stage lines go to `stages`, the number after "settled_ms" to
// `settledMs` (the child is read until it ends when that is asked for).
double RunChild(const QString& mode, const QTemporaryDir& home, const char* line, QStringList* stages = nullptr,
                double* settledMs = nullptr)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kChildVariable), mode);
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(home.path());
    QElapsedTimer timer;
    timer.start();
    child.start(g_self, QStringList());
    double result = -1;
    while ((result < 0 || (settledMs && *settledMs < 0)) && child.waitForReadyRead(120000)) {
        while (child.canReadLine()) {
            const QString text = QString::fromLocal8Bit(child.readLine()).trimmed();
            if (text.startsWith(QLatin1String("stage ")) && stages)
                *stages << text.mid(6);
            if (text.startsWith(QLatin1String("settled_ms ")) && settledMs)
                *settledMs = text.mid(11).toDouble();
            if (result < 0 && text.startsWith(QLatin1String(line))) {
                const QString rest = text.mid(int(std::strlen(line))).trimmed();
                result = rest.isEmpty() ? double(timer.nsecsElapsed()) / 1e6 : rest.toDouble();
                if (!settledMs)
                    break;
            }
        }
    }
    if (!child.waitForFinished(60000))
        child.kill();
    return result;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (const char* mode = std::getenv(kChildVariable)) {
        if (std::string(mode) == "floor")
            return RunFloorChild(argc, argv);
        return RunApplicationChild(std::string(mode) == "reopen");
    }
    QCoreApplication app(argc, argv);
    g_self = QCoreApplication::applicationFilePath();
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        std::printf("no display: the children use Qt's default platform\n");

    QTemporaryDir home;
    const QString cityDir = home.path() + QStringLiteral("/MyDocs/tuvoMobile");
    QDir().mkpath(cityDir);
    const QString cityPath = cityDir + QStringLiteral("/DemoCity.qzdat");
    datafile_builder::write_file(
        cityPath.toStdString(),
        demo_city::generate(demo_city::make_plan(1, demo_city::city_size::large)).build());

    // A first start checks the city file once; the later ones find it marked as checked.
    QStringList stages;
    bench_goal::require(RunChild(QStringLiteral("app"), home, "menu_painted", &stages) >= 0,
                        "the application never painted its main menu");

    std::vector<double> ours, floor, reopen, settled, checksum;
    for (int i = 0; i < 5; ++i) {
        stages.clear();
        ours.push_back(RunChild(QStringLiteral("app"), home, "menu_painted", &stages));
        floor.push_back(RunChild(QStringLiteral("floor"), home, "menu_painted"));
        double settledMs = -1;
        reopen.push_back(RunChild(QStringLiteral("reopen"), home, "reopen_ms", nullptr, &settledMs));
        settled.push_back(settledMs);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(VortData::crc32_of_file(cityPath.toStdWString().c_str()));
        checksum.push_back(Since(start));
    }
    bench_goal::require(*std::min_element(ours.begin(), ours.end()) >= 0 &&
                            *std::min_element(reopen.begin(), reopen.end()) >= 0,
                        "a child never reached the main menu");
    std::printf("stages of the last start: %s\n", stages.join(QStringLiteral(", ")).toLocal8Bit().constData());
    std::printf("start to main menu %.1f ms, Qt floor %.1f ms; reopen %.1f ms (the switch animation ends after "
                "%.1f ms), checksum pass %.1f ms\n",
                Median(ours), Median(floor), Median(reopen), Median(settled), Median(checksum));
    bench_goal::ratio("start to main menu", "bare QGraphicsView", Median(ours) / Median(floor),
                      bench_goal::Direction::AtMost, 2.0);
    char remark[160];
    std::snprintf(remark, sizeof remark, "with the switch animation that follows %.3f",
                  Median(settled) / Median(checksum));
    bench_goal::ratio("open the large demo city", "checksum pass", Median(reopen) / Median(checksum),
                      bench_goal::Direction::AtMost, 1.5, remark);
    return 0;
}
