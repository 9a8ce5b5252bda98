#pragma once

#include <QString>

namespace Location {

// The location components' keys in the settings group "LocationService" (scope 0). Readers
// answer their default, and set *ok (when given) to false, without a settings component or a
// stored value; a stored value that does not convert reads as false, "" or 0. Writers store
// nothing without a settings component. GUI thread.

// Whether the satellite receiver can be switched off on this platform (it can).
bool IsGpsSwitchSupported();

bool GetGpsSetting(bool defaultValue, bool* ok = nullptr);
void SetGpsSetting(bool on);
// The user's switch of a position source, under the source's name.
bool GetSourceEnabledSetting(const QString& sourceName, bool defaultValue, bool* ok = nullptr);
void SetSourceEnabledSetting(const QString& sourceName, bool on);
QString GetLastLocationSetting(bool* ok = nullptr);
void SetLastLocationSetting(const QString& text);
// The speed from which the user counts as moving, in whole metres per second (default 2).
int GetMinSpeedSetting(bool* ok = nullptr);
void SetMinSpeedSetting(int speed);
bool GetGeoProxySetting(bool defaultValue, bool* ok = nullptr);
void SetGeoProxySetting(bool on);

} // namespace Location
