#include "statistics/Actions.h"

#include "system/registry/Resolve.h"

#include <QMutex>
#include <QSet>

namespace Statistics {
namespace Actions {

namespace {

QMutex g_actions_mutex;   // guards Registered()

QSet<QPair<int, QString>>& Registered()
{
    static QSet<QPair<int, QString>> actions;
    return actions;
}

// The actions this application records.
struct BuiltInActions
{
    BuiltInActions()
    {
        RegisterAction(1, QStringLiteral("License"));
        RegisterAction(3, QStringLiteral("HappyNewYear"));
    }
} g_built_in_actions;

} // namespace

void RegisterAction(int action, const QString& group)
{
    QMutexLocker lock(&g_actions_mutex);
    Registered().insert(qMakePair(action, group));
}

bool IsActionRegistered(int action, const QString& group)
{
    QMutexLocker lock(&g_actions_mutex);
    return Registered().contains(qMakePair(action, group));
}

bool AddAction(int action, const QString& group, const QMap<QString, QString>& parameters, bool immediate)
{
    if (!IsActionRegistered(action, group))
        return false;
    auto collector = Resolve<IStatisticsCollector>();
    return collector && collector->RecordAction(action, group, parameters, immediate);
}

} // namespace Actions
} // namespace Statistics
