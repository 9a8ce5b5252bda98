// Scenarios run in a child process: each installs fake start-up hooks, runs the application
// main and prints every stage it enters on standard output ("stage <name>").
#include "tests/app/shell/StartupScenarios.h"

#include "app/shell/MainApplication.h"
#include "platform/StartupHooks.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

// A widget whose mouse-press handler throws, to test the event notification's logging.
class ThrowingWidget : public QWidget
{
protected:
    void mousePressEvent(QMouseEvent*) override { throw std::runtime_error("press failed"); }
};

void QuitSoon()
{
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

std::shared_ptr<Platform::FakeStartupHooks> HooksFor(const std::string& name)
{
    auto hooks = std::make_shared<Platform::FakeStartupHooks>();
    if (name == "pre_init_fails") {
        hooks->pre_initialize_result = false;
    } else if (name == "post_init_fails") {
        hooks->post_initialize_result = false;
    } else if (name == "quit") {
        hooks->on_post_initialize = [] { QuitSoon(); return true; };
    } else if (name == "print_arguments") {
        hooks->on_post_initialize = [] {
            const QStringList arguments = QCoreApplication::arguments();
            std::printf("argc %d\n", arguments.size());
            for (const QString& argument : arguments)
                std::printf("arg %s\n", argument.toLocal8Bit().constData());
            std::fflush(stdout);
            QuitSoon();
            return true;
        };
    } else if (name == "throw_in_post_init") {
        hooks->on_post_initialize = []() -> bool { throw std::runtime_error("hook failed"); };
    } else if (name == "throw_unknown_in_pre_init") {
        hooks->on_pre_initialize = []() -> bool { throw 7; };
    } else if (name == "throw_in_handler") {
        hooks->on_post_initialize = [] {
            QTimer::singleShot(0, qApp, [] {
                auto* widget = new ThrowingWidget;
                widget->setObjectName(QStringLiteral("thrower"));
                QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, QPointF(1, 1),
                                                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            });
            return true;
        };
    }
    return hooks;
}

} // namespace

int RunStartupScenario(const std::string& name, const QStringList& arguments)
{
    std::shared_ptr<Platform::IStartupHooks> hooks = HooksFor(name);
    Platform::StartupHooks::Install(hooks);
    App::SetStageObserver([](const char* stage) {
        std::printf("stage %s\n", stage);
        std::fflush(stdout);
    });
    return main_application(arguments);
}
