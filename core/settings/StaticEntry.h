#pragma once

#include "core/settings/ISettingEntry.h"

#include <QSettings>
#include <QString>

#include <boost/shared_ptr.hpp>

class QTextCodec;

namespace Core {

// The one QSettings of the settings file, shared by scopes 0 to 2 and by StaticEntry.
// Created on first use under the settings mutex: "settings.ini" in the default home
// directory when that file exists then, else the platform's per-user INI file of
// "Vellumark"/"tuvoMobile". Lives until the process ends. Thread-safe.
boost::shared_ptr<QSettings> SharedQSettings();

// Writes the shared settings to disk (shut-down). Thread-safe.
void SyncSettings();

// Tests only: syncs and drops the shared settings, so the next use picks the file anew
// (for example under another temporary home). Entries made before keep the old object.
void ResetSharedQSettings();

// The text codec of the settings file; null in this build (Qt's default INI encoding).
QTextCodec* SettingsCodec();

// An entry of the group in scope 0 or 1 on the shared settings, usable before the settings
// component exists. Any other scope logs a warning and gives an empty pointer.
boost::shared_ptr<ISettingEntry> StaticEntry(const QString& group, int scope);

} // namespace Core
