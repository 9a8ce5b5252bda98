#pragma once

#include "core/settings/ISettingEntry.h"

#include <QRecursiveMutex>
#include <QSettings>
#include <QStringList>

#include <boost/shared_ptr.hpp>

namespace Core {

// A settings entry over a QSettings object, possibly shared with other entries. Its group
// stack (oldest first) is applied to the QSettings only for the duration of one operation,
// under the process-wide group-context mutex, so the QSettings' own group is always empty
// between operations. The entry keeps its QSettings alive.
class SettingEntry : public ISettingEntry
{
public:
    // A non-empty group becomes the only element of the stack; callers pass it with "/" appended.
    SettingEntry(boost::shared_ptr<QSettings> settings, const QString& group);

    void BeginGroup(const QString& group) override;
    // Pops the newest group; on an empty stack logs a warning and changes nothing.
    void EndGroup() override;
    QStringList ChildGroups() override;
    QStringList AllKeys() override;
    QStringList ChildKeys() override;

    bool SetValue(const QString& key, const QVariant& value) override;
    bool SetBool(const QString& key, bool value) override;
    bool SetDouble(const QString& key, double value) override;
    bool SetInt(const QString& key, int value) override;
    bool SetLongLong(const QString& key, qint64 value) override;
    bool SetString(const QString& key, const QString& value) override;
    bool SetEncodedString(const QString& key, const QString& text) override;

    QVariant Value(const QString& key, const QVariant& defaultValue, bool* found) override;
    QString GetString(const QString& key, const QString& defaultValue, bool* found) override;
    QString GetEncodedString(const QString& key, const QString& defaultValue, bool* found) override;
    int GetInt(const QString& key, int defaultValue, bool* found) override;
    qint64 GetLongLong(const QString& key, qint64 defaultValue, bool* found) override;
    double GetDouble(const QString& key, double defaultValue, bool* found) override;
    bool GetBool(const QString& key, bool defaultValue, bool* found) override;

    void Remove(const QString& key) override;
    bool Contains(const QString& key) override;
    // Removes the entry's group; with an empty stack it would wipe the whole file, so it
    // logs a warning and does nothing instead.
    void RemoveGroup() override;

    // Applies an entry's group stack to its QSettings for one operation: locks
    // group_context_mutex_, begins every group oldest first, and ends them all and unlocks
    // when destroyed (also while an exception unwinds).
    class GroupContext
    {
    public:
        explicit GroupContext(SettingEntry& entry);
        ~GroupContext();
        GroupContext(const GroupContext&) = delete;
        GroupContext& operator=(const GroupContext&) = delete;

        // Serialises every operation of every settings entry in the process.
        static QRecursiveMutex group_context_mutex_;

    private:
        SettingEntry& entry_;
        QMutexLocker lock_;
        int begun_ = 0;
    };

private:
    boost::shared_ptr<QSettings> settings;
    QStringList groups;   // the group stack, oldest first; not locked: one thread per entry
    int ownGroups_ = 0;   // groups given at construction, which EndGroup never pops
};

} // namespace Core
