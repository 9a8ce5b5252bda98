#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <boost/shared_ptr.hpp>

namespace Core {

// A group of settings keys. Keys may contain "/" to reach into subgroups; "found" pointers
// may be null. Entries are handed out by shared pointer; one entry object is used by one
// thread at a time (its group stack is its own), while operations on entries that share a
// backing store are serialised by the store. Read-only entries return false from every setter.
class ISettingEntry
{
public:
    virtual ~ISettingEntry() = default;

    virtual void BeginGroup(const QString& group) = 0;
    virtual void EndGroup() = 0;
    virtual QStringList ChildGroups() = 0;
    virtual QStringList AllKeys() = 0;
    virtual QStringList ChildKeys() = 0;

    // Setters answer whether the backing store is writable after the write.
    virtual bool SetValue(const QString& key, const QVariant& value) = 0;
    virtual bool SetBool(const QString& key, bool value) = 0;
    virtual bool SetDouble(const QString& key, double value) = 0;
    virtual bool SetInt(const QString& key, int value) = 0;
    virtual bool SetLongLong(const QString& key, qint64 value) = 0;
    virtual bool SetString(const QString& key, const QString& value) = 0;
    // Stores the text obscured (see EncodeSettingString); GetEncodedString gives it back.
    virtual bool SetEncodedString(const QString& key, const QString& text) = 0;

    // The stored value, or the default; *found tells whether the key exists.
    virtual QVariant Value(const QString& key, const QVariant& defaultValue = QVariant(),
                           bool* found = nullptr) = 0;
    virtual QString GetString(const QString& key, const QString& defaultValue = QString(),
                              bool* found = nullptr) = 0;
    virtual QString GetEncodedString(const QString& key, const QString& defaultValue = QString(),
                                     bool* found = nullptr) = 0;
    virtual int GetInt(const QString& key, int defaultValue = 0, bool* found = nullptr) = 0;
    virtual qint64 GetLongLong(const QString& key, qint64 defaultValue = 0, bool* found = nullptr) = 0;
    virtual double GetDouble(const QString& key, double defaultValue = 0.0, bool* found = nullptr) = 0;
    virtual bool GetBool(const QString& key, bool defaultValue = false, bool* found = nullptr) = 0;

    // Removes the key and everything below it.
    virtual void Remove(const QString& key) = 0;
    virtual bool Contains(const QString& key) = 0;
    // Removes every key of the entry's group; does nothing (with a warning) at the top level.
    virtual void RemoveGroup() = 0;
};

using ISettingEntryPtr = boost::shared_ptr<ISettingEntry>;

} // namespace Core
