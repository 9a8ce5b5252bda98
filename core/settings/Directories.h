#pragma once

#include "core/settings/ISettingEntry.h"

#include <QString>

#include <boost/shared_ptr.hpp>

namespace Core {

// The built-in home directory: the user's home, "/MyDocs/" and the application name, in
// native form. Created (with parents) when missing; its path is returned even when that fails.
QString MakeDefaultHomeDir();

// Native path of the override file "Additional.conf": the one in the default home directory,
// else the one in the current directory; empty when neither exists.
QString AdditionalConfPath();

// An entry over the INI file at path, owning its own QSettings (not the settings file's and
// not synced by SyncSettings). The group may be empty.
boost::shared_ptr<ISettingEntry> MakeFileSettingEntry(const QString& path, const QString& group);

// A bool from "Additional.conf" when that file holds the key, else from the settings file
// (scope 0), else the default.
bool ReadFlagSetting(const QString& group, const QString& key, bool defaultValue);

// The switches "DeveloperBuild", "HiddenFeatures" and "Testability" of group "Core", read
// through ReadFlagSetting on first call and kept for the life of the process. Thread-safe.
bool IsDeveloperBuild();
bool IsHiddenFeatures();
bool IsTestability();

} // namespace Core
