#pragma once

#include "core/settings/ISettingEntry.h"
#include "core/settings/Theme.h"

#include <QStringList>

#include <boost/shared_ptr.hpp>

namespace Core {

// A read-only settings entry over one key tree (theme, keyboard layouts, city data). Its group
// stack holds full group paths, newest first; keys walk the tree's `children` from the current
// node. Every setter returns false and removals do nothing. One thread at a time per entry;
// the tree itself is immutable.
class ThemeIniEntry : public ISettingEntry
{
public:
    ThemeIniEntry(const boost::shared_ptr<Theme>& tree, const QString& group);

    void BeginGroup(const QString& group) override;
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

    QVariant Value(const QString& key, const QVariant& defaultValue = QVariant(),
                   bool* found = nullptr) override;
    QString GetString(const QString& key, const QString& defaultValue = QString(),
                      bool* found = nullptr) override;
    QString GetEncodedString(const QString& key, const QString& defaultValue = QString(),
                             bool* found = nullptr) override;
    int GetInt(const QString& key, int defaultValue = 0, bool* found = nullptr) override;
    qint64 GetLongLong(const QString& key, qint64 defaultValue = 0, bool* found = nullptr) override;
    double GetDouble(const QString& key, double defaultValue = 0.0, bool* found = nullptr) override;
    bool GetBool(const QString& key, bool defaultValue = false, bool* found = nullptr) override;

    void Remove(const QString& key) override;
    bool Contains(const QString& key) override;
    void RemoveGroup() override;

private:
    // The node of the newest group path (the root with no group); null when a name is missing.
    const Theme::KeyNode* CurrentNode() const;

    boost::shared_ptr<Theme> tree_;
    QStringList groups_;   // full group paths, newest first
};

} // namespace Core
