#include "platform/StartupHooks.h"

#include <QCoreApplication>
#include <QVariant>

namespace Platform {

bool StartupHooksReal::PreInitialize()
{
    return true;
}

bool StartupHooksReal::PostInitialize()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    // The property of QApplication; set by name so this library needs no widgets.
    app->setProperty("autoSipEnabled", false);
    return true;
}

void StartupHooksReal::Deinitialize() {}
void StartupHooksReal::PostFinalize() {}
void StartupHooksReal::AbnormalTermination() {}

} // namespace Platform

bool main_pre_initialize()
{
    return Platform::StartupHooks::Get().PreInitialize();
}

bool main_post_initialize()
{
    return Platform::StartupHooks::Get().PostInitialize();
}

void main_deinitialize()
{
    Platform::StartupHooks::Get().Deinitialize();
}

void main_post_finalize()
{
    Platform::StartupHooks::Get().PostFinalize();
}

void main_abnormal_termination()
{
    Platform::StartupHooks::Get().AbnormalTermination();
}
