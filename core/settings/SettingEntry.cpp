#include "core/settings/SettingEntry.h"

#include "core/settings/SettingString.h"
#include "system/logging/Logger.h"

#include <utility>

namespace Core {

QRecursiveMutex SettingEntry::GroupContext::group_context_mutex_;

SettingEntry::GroupContext::GroupContext(SettingEntry& entry)
    : entry_(entry)
    , lock_(&group_context_mutex_)
{
    for (const QString& group : entry_.groups) {
        entry_.settings->beginGroup(group);
        ++begun_;
    }
}

SettingEntry::GroupContext::~GroupContext()
{
    for (; begun_ > 0; --begun_)
        entry_.settings->endGroup();
}

SettingEntry::SettingEntry(boost::shared_ptr<QSettings> settings, const QString& group)
    : settings(std::move(settings))
{
    if (!group.isEmpty()) {
        groups.append(group);
        ownGroups_ = 1;
    }
}

void SettingEntry::BeginGroup(const QString& group)
{
    groups.append(group);
}

void SettingEntry::EndGroup()
{
    if (groups.size() <= ownGroups_) {
        QZ_LOG(2, "EndGroup", QStringLiteral("Attempting to end non-existing settings group!"));
        return;
    }
    groups.removeLast();
}

QStringList SettingEntry::ChildGroups()
{
    GroupContext context(*this);
    return settings->childGroups();
}

QStringList SettingEntry::AllKeys()
{
    GroupContext context(*this);
    return settings->allKeys();
}

QStringList SettingEntry::ChildKeys()
{
    GroupContext context(*this);
    return settings->childKeys();
}

bool SettingEntry::SetValue(const QString& key, const QVariant& value)
{
    GroupContext context(*this);
    settings->setValue(key, value);
    return settings->isWritable();
}

bool SettingEntry::SetBool(const QString& key, bool value)
{
    return SetValue(key, QVariant(value));
}

bool SettingEntry::SetDouble(const QString& key, double value)
{
    return SetValue(key, QVariant(value));
}

bool SettingEntry::SetInt(const QString& key, int value)
{
    return SetValue(key, QVariant(value));
}

bool SettingEntry::SetLongLong(const QString& key, qint64 value)
{
    return SetValue(key, QVariant(value));
}

bool SettingEntry::SetString(const QString& key, const QString& value)
{
    return SetValue(key, QVariant(value));
}

bool SettingEntry::SetEncodedString(const QString& key, const QString& text)
{
    return SetValue(key, QVariant(EncodeSettingString(text)));
}

QVariant SettingEntry::Value(const QString& key, const QVariant& defaultValue, bool* found)
{
    GroupContext context(*this);
    if (found)
        *found = settings->contains(key);
    return settings->value(key, defaultValue);
}

QString SettingEntry::GetString(const QString& key, const QString& defaultValue, bool* found)
{
    return Value(key, QVariant(defaultValue), found).toString();
}

QString SettingEntry::GetEncodedString(const QString& key, const QString& defaultValue, bool* found)
{
    bool present = false;
    const QString stored = Value(key, QVariant(defaultValue), &present).toString();
    if (found)
        *found = present;
    return present ? DecodeSettingString(stored) : defaultValue;
}

int SettingEntry::GetInt(const QString& key, int defaultValue, bool* found)
{
    return Value(key, QVariant(defaultValue), found).toInt();
}

qint64 SettingEntry::GetLongLong(const QString& key, qint64 defaultValue, bool* found)
{
    return Value(key, QVariant(defaultValue), found).toLongLong();
}

double SettingEntry::GetDouble(const QString& key, double defaultValue, bool* found)
{
    return Value(key, QVariant(defaultValue), found).toDouble();
}

bool SettingEntry::GetBool(const QString& key, bool defaultValue, bool* found)
{
    return Value(key, QVariant(defaultValue), found).toBool();
}

void SettingEntry::Remove(const QString& key)
{
    GroupContext context(*this);
    settings->remove(key);
}

bool SettingEntry::Contains(const QString& key)
{
    GroupContext context(*this);
    return settings->contains(key);
}

void SettingEntry::RemoveGroup()
{
    {
        // The warning is written after the context is left: the logger may read settings.
        GroupContext context(*this);
        if (!settings->group().isEmpty()) {
            settings->remove(QString());
            return;
        }
    }
    QZ_LOG(2, "RemoveGroup", QStringLiteral("Attempting to remove the top-level settings group!"));
}

} // namespace Core
