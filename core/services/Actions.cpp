#include "core/services/Actions.h"

#include "system/registry/Resolve.h"

#include <QMutex>
#include <QSet>

namespace Statistics {
namespace Actions {

namespace {

QMutex g_actions_mutex;   // guards Registered() and Groups()

QSet<QPair<int, QString>>& Registered()
{
    static QSet<QPair<int, QString>> actions;
    return actions;
}

QMap<int, QString>& Groups()
{
    static QMap<int, QString> groups;
    return groups;
}

// The actions and groups this application records.
struct BuiltInActions
{
    BuiltInActions()
    {
        RegisterGroup(0, QStringLiteral("FrameSwitch"));
        RegisterGroup(8, QStringLiteral("GraphicsLaunch"));
        RegisterAction(1, QStringLiteral("License"));
        RegisterAction(3, QStringLiteral("HappyNewYear"));
    }
} g_built_in_actions;

} // namespace

void RegisterAction(int group, const QString& action)
{
    QMutexLocker lock(&g_actions_mutex);
    Registered().insert(qMakePair(group, action));
}

void RegisterGroup(int group, const QString& name)
{
    QMutexLocker lock(&g_actions_mutex);
    Groups().insert(group, name);
}

bool IsActionRegistered(int group, const QString& action)
{
    QMutexLocker lock(&g_actions_mutex);
    return Groups().contains(group) || Registered().contains(qMakePair(group, action));
}

bool AddAction(int group, const QString& action, const QMap<QString, QString>& parameters, bool started)
{
    if (!IsActionRegistered(group, action))
        return false;
    auto collector = Resolve<IStatisticsCollector>();
    return collector && collector->RecordAction(group, action, parameters, started);
}

} // namespace Actions
} // namespace Statistics
