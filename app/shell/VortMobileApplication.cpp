#include "app/shell/VortMobileApplication.h"

#include "system/build/AppConstants.h"
#include "system/build/BuildInfo.h"
#include "system/logging/Logger.h"

#include <QEvent>

#include <exception>

namespace {

QString ReceiverClass(const QObject* receiver)
{
    return receiver ? QString::fromLatin1(receiver->metaObject()->className())
                    : QStringLiteral("NULL_RECEIVER");
}

QString ReceiverName(const QObject* receiver)
{
    return receiver ? receiver->objectName() : QStringLiteral("NULL_RECEIVER");
}

int EventType(const QEvent* event)
{
    return event ? static_cast<int>(event->type()) : 0;
}

void DumpReceiver(QObject* receiver)
{
    if (!receiver)
        return;
    receiver->dumpObjectInfo();
    receiver->dumpObjectTree();
}

} // namespace

VortMobileApplication::VortMobileApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setObjectName(QStringLiteral("VortMobileApplication"));
    setOrganizationName(AppConstants::GetOrganizationName());
    setOrganizationDomain(AppConstants::GetOrganizationDomain());
    setApplicationName(QString::fromLatin1(BuildInfo::ApplicationName()));
}

bool VortMobileApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        QZ_LOG(1, "notify",
               QStringLiteral("Uncaught exception in notify(): \"%1\" with receiver \"%2/%3\" and event type %4")
                   .arg(QString::fromLocal8Bit(e.what()), ReceiverClass(receiver), ReceiverName(receiver))
                   .arg(EventType(event)));
        DumpReceiver(receiver);
        throw;
    } catch (...) {
        QZ_LOG(1, "notify",
               QStringLiteral("Uncaught unknown type exception in notify() with receiver \"%1/%2\" and event type %3")
                   .arg(ReceiverClass(receiver), ReceiverName(receiver))
                   .arg(EventType(event)));
        DumpReceiver(receiver);
        throw;
    }
}
