#include "core/settings/Settings.h"

#include "core/settings/Directories.h"
#include "core/common/IPhoneModelProvider.h"
#include "platform/FreeSpace.h"
#include "system/build/AppConstants.h"
#include "system/build/BuildInfo.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>

namespace Core {

namespace {

const QString kHomeDir = QStringLiteral("HomeDir");
const QString kCityDir = QStringLiteral("CityDir");
const QString kTempDir = QStringLiteral("TempDir");
const QString kTempDirCustomizable = QStringLiteral("TempDirCustomizable");
const QString kUser = QStringLiteral("User");

// Salts of the device code; every installation that must produce the same codes uses these.
const char kDeviceCodeSalt1[] = "VellumarkTuvoMb";
const char kDeviceCodeSalt2[] = "CityGuide";

QString NativeAbsolute(const QDir& dir)
{
    return QDir::toNativeSeparators(dir.absolutePath());
}

boost::shared_ptr<Mobility::IPhoneModelProvider> PhoneModelProvider()
{
    const auto providers = ResolveList<Mobility::IPhoneModelProvider>(std::string(), 1);
    return providers.empty() ? boost::shared_ptr<Mobility::IPhoneModelProvider>() : providers.front();
}

QByteArray Md5(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

// The user id number derived from a device id: the MD5 digest folded 3 bits at a time.
qint64 UserNumberFromDeviceId(const QString& deviceId)
{
    const QByteArray digest = Md5((deviceId + QStringLiteral("Tuvo Mobile")
                                   + QString::fromLatin1(BuildInfo::ApplicationName())).toUtf8());
    quint64 number = 0;
    for (char byte : digest)
        number = (number << 3) ^ static_cast<quint8>(byte);
    return static_cast<qint64>(number);
}

QString MakeDeviceCode(const QString& text)
{
    QString digits = QString::number(AppConstants::GetDeviceCodePrefix());
    const QByteArray first = Md5((text + QLatin1String(kDeviceCodeSalt1)).toUtf8());
    for (int i = 0; i < 12; ++i)
        digits += QChar('0' + static_cast<quint8>(first[i]) % 10);
    const QByteArray second = Md5(digits.toLatin1() + kDeviceCodeSalt2);
    for (int i = 0; i < 3; ++i)
        digits += QChar('0' + static_cast<quint8>(second[i]) % 10);
    QString code;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && i % 4 == 0)
            code += QLatin1Char('-');
        code += digits[i];
    }
    return code;
}

} // namespace

boost::shared_ptr<ISettingEntry> Settings::CoreEntry()
{
    return GetEntry(QStringLiteral("Core"), ScopeUser);
}

QString Settings::DefaultHomeDir()
{
    return MakeDefaultHomeDir();
}

QString Settings::HomeDir()
{
    bool found = false;
    QString value;
    if (auto entry = CoreEntry()) {
        value = entry->GetString(kHomeDir, QString(), &found);
        if (value.isEmpty())
            entry->SetString(kHomeDir, MakeDefaultHomeDir());
    }
    // An empty stored value counts as absent, so it never names the current directory.
    if (found && !value.isEmpty() && QDir(value).exists())
        return NativeAbsolute(QDir(value));
    return MakeDefaultHomeDir();
}

void Settings::SetHomeDir(const QString& path)
{
    if (auto entry = CoreEntry())
        entry->SetString(kHomeDir, QDir::toNativeSeparators(path));
}

QString Settings::DefaultCityDir()
{
    return HomeDir();
}

QString Settings::CityDir()
{
    if (auto entry = CoreEntry()) {
        bool found = false;
        const QString value = entry->GetString(kCityDir, QString(), &found);
        if (!value.isEmpty() && found && QDir(value).exists())
            return value;
        if (value.isEmpty())
            entry->SetString(kCityDir, HomeDir());
    }
    QString home = HomeDir();
    if (home.isEmpty())
        home = HomeDir();
    return QDir::toNativeSeparators(home);
}

void Settings::SetCityDir(const QString& path)
{
    if (auto entry = CoreEntry())
        entry->SetString(kCityDir, QDir::toNativeSeparators(path));
}

QString Settings::TempDir()
{
    if (!IsTempDirCustomizable())
        return CityDir();
    {
        QMutexLocker lock(&mutex_);
        if (tempDir)
            return *tempDir;
    }
    QString path;
    if (auto entry = CoreEntry())
        path = entry->GetString(kTempDir);
    // An empty stored value counts as absent, so it never names the current directory.
    if (path.isEmpty())
        path = CityDir();
    QDir dir(path);
    if (!dir.exists())
        dir.mkpath(QStringLiteral("."));
    const QString result = NativeAbsolute(dir);
    QMutexLocker lock(&mutex_);
    tempDir = boost::make_shared<QString>(result);
    return result;
}

void Settings::SetTempDir(const QString& path)
{
    if (!IsTempDirCustomizable()) {
        QZ_LOG(2, "SetTempDir",
               QStringLiteral("Ignoring SetTempDir to %1 because TempDir cannot be customized on this device.").arg(path));
        return;
    }
    {
        QMutexLocker lock(&mutex_);
        tempDir.reset();
    }
    if (auto entry = CoreEntry())
        entry->SetString(kTempDir, QDir::toNativeSeparators(path));
}

bool Settings::IsTempDirCustomizable()
{
    {
        QMutexLocker lock(&mutex_);
        if (tempDirCustomizable)
            return *tempDirCustomizable;
    }
    auto entry = CoreEntry();
    const int stored = entry ? entry->GetInt(kTempDirCustomizable, 0) : 0;
    bool customizable = stored == 2;
    if (stored != 1 && stored != 2) {
        const QString temp = entry ? entry->GetString(kTempDir) : QString();
        customizable = !temp.isEmpty() && temp != CityDir();
        if (entry)
            entry->SetInt(kTempDirCustomizable, customizable ? 2 : 1);
    }
    QMutexLocker lock(&mutex_);
    tempDirCustomizable = customizable;
    return customizable;
}

quint64 Settings::FreeSpace(const QString& path)
{
    return Platform::FreeSpace::Get().Available(path);
}

QString Settings::UserId()
{
    qint64 number = 0;
    auto entry = CoreEntry();
    if (!entry) {
        QZ_LOG(1, "UserId", QStringLiteral("Settings entry is not available."));
    } else {
        bool found = false;
        number = entry->GetLongLong(kUser, 0, &found);
        if (!found) {
            QString deviceId;
            if (auto provider = PhoneModelProvider())
                deviceId = provider->GetHardwareId();
            else
                QZ_LOG(1, "UserId", QStringLiteral("Phone model provider is not available."));
            if (!deviceId.isEmpty()) {
                number = UserNumberFromDeviceId(deviceId);
            } else {
                // Seeded per process: every device without an id must not share one number.
                number = QRandomGenerator::global()->bounded(2147483647u);
                QZ_LOG(2, "UserId", QStringLiteral("Device Id is not implemented on this platform. Using random value."));
            }
            if (!entry->SetLongLong(kUser, number)) {
                QZ_LOG(1, "UserId", QStringLiteral("Failed to write into settings."));
                number = 0;
            }
        }
    }
    return QStringLiteral("u%1").arg(number, 8, 16, QLatin1Char('0'));
}

QString Settings::DeviceCode()
{
    static const QString code = [this] {
        QString text;
        if (auto provider = PhoneModelProvider())
            text = provider->GetHardwareId();
        if (text.isEmpty())
            text = UserId();
        return MakeDeviceCode(text);
    }();
    return code;
}

bool Settings::HasDeviceId()
{
    auto provider = PhoneModelProvider();
    return provider && provider->IsHardwareIdSupported() && !provider->GetHardwareId().isEmpty();
}

} // namespace Core
