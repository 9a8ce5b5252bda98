#pragma once

#include <QMap>
#include <QString>

namespace Statistics {

// Where recorded usage actions go: the statistics collector component.
class IStatisticsCollector
{
public:
    virtual ~IStatisticsCollector() = default;
    // Records one action of a group; answers whether it was recorded.
    virtual bool RecordAction(int group, const QString& action, const QMap<QString, QString>& parameters,
                              bool started) = 0;
};

namespace Actions {

// Declares action `action` of group number `group` as one that may be recorded. Thread-safe.
void RegisterAction(int group, const QString& action);
// Declares group number `group`, named `name`, whose every action may be recorded. Thread-safe.
void RegisterGroup(int group, const QString& name);
// Whether the action may be recorded. Thread-safe.
bool IsActionRegistered(int group, const QString& action);

// Records usage action `action` of group number `group` with its parameters through the
// collector; false when the action is not declared or no collector is present. The frame
// switches are group 0 ("FrameSwitch"), the graphics launch mode group 8. Thread-safe.
bool AddAction(int group, const QString& action, const QMap<QString, QString>& parameters, bool started);

} // namespace Actions
} // namespace Statistics
