#include "location/position/LocationSettings.h"

#include "core/settings/ISettingEntry.h"
#include "core/settings/ISettings.h"
#include "location/position/Magic.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Location {

namespace {

const QString kGroup = QStringLiteral("LocationService");
const QString kGps = QStringLiteral("GPS");

QVariant Read(const QString& key, const QVariant& defaultValue, bool* ok)
{
    const Core::ISettingEntryPtr entry = Core::GetSettingEntry(kGroup, Core::ScopeGlobal);
    if (!entry) {
        if (ok)
            *ok = false;
        return defaultValue;
    }
    return entry->Value(key, defaultValue, ok);
}

void Write(const QString& key, const QVariant& value)
{
    if (const Core::ISettingEntryPtr entry = Core::GetSettingEntry(kGroup, Core::ScopeGlobal))
        entry->SetValue(key, value);
}

bool ReadBool(const QString& key, bool defaultValue, bool* ok)
{
    const QVariant value = Read(key, defaultValue, ok);
    if (value.type() == QVariant::Bool)
        return value.toBool();
    // Stored settings come back as text.
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true"))
        return true;
    bool number = false;
    const int asInt = text.toInt(&number);
    return number && asInt != 0;
}

} // namespace

bool IsGpsSwitchSupported()
{
    return true;
}

bool GetGpsSetting(bool defaultValue, bool* ok)
{
    if (!IsGpsSwitchSupported())
        return true;
    return ReadBool(kGps, defaultValue, ok);
}

void SetGpsSetting(bool on)
{
    if (IsGpsSwitchSupported())
        Write(kGps, on);
}

bool GetSourceEnabledSetting(const QString& sourceName, bool defaultValue, bool* ok)
{
    if (!IsGpsSwitchSupported() && sourceName == kGps)
        return true;
    return ReadBool(sourceName, defaultValue, ok);
}

void SetSourceEnabledSetting(const QString& sourceName, bool on)
{
    Write(sourceName, !IsGpsSwitchSupported() && sourceName == kGps ? true : on);
}

QString GetLastLocationSetting(bool* ok)
{
    return Read(QStringLiteral("LastLocation"), QString(), ok).toString();
}

void SetLastLocationSetting(const QString& text)
{
    Write(QStringLiteral("LastLocation"), text);
}

int GetMinSpeedSetting(bool* ok)
{
    const QVariant value = Read(QStringLiteral("MinSpeed"), Magic::instance().defaultMinSpeed, ok);
    const double speed = value.toDouble();
    if (!std::isfinite(speed))
        return 0;
    return static_cast<int>(std::trunc(std::max<double>(INT_MIN, std::min<double>(INT_MAX, speed))));
}

void SetMinSpeedSetting(int speed)
{
    Write(QStringLiteral("MinSpeed"), speed);
}

bool GetGeoProxySetting(bool defaultValue, bool* ok)
{
    return ReadBool(QStringLiteral("GeoProxy"), defaultValue, ok);
}

void SetGeoProxySetting(bool on)
{
    Write(QStringLiteral("GeoProxy"), on);
}

} // namespace Location
