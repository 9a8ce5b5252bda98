#pragma once

#include <QMap>
#include <QString>

namespace Statistics {

// Where recorded usage actions go: the statistics collector component.
class IStatisticsCollector
{
public:
    virtual ~IStatisticsCollector() = default;
    // Records one action; answers whether it was recorded.
    virtual bool RecordAction(int action, const QString& group, const QMap<QString, QString>& parameters,
                              bool immediate) = 0;
};

namespace Actions {

// Declares action number `action` of `group` as one that may be recorded. Thread-safe.
void RegisterAction(int action, const QString& group);
// Whether the action is declared. Thread-safe.
bool IsActionRegistered(int action, const QString& group);

// Records usage action `action` of `group` with its parameters through the collector; false
// when the action is not declared or no collector is present. Thread-safe.
bool AddAction(int action, const QString& group, const QMap<QString, QString>& parameters, bool immediate);

} // namespace Actions
} // namespace Statistics
