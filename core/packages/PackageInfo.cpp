#include "core/packages/PackageInfo.h"

#include "core/settings/ISettings.h"
#include "core/localisation/Localisation.h"
#include "core/packages/PackageManager.h"
#include "core/services/TextHelpers.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace Core {

namespace {

const QString kCityCategory = QStringLiteral("VortMobileCity");

const PackageDescription::LanguageInfo& DisplayEntry(const PackageInfo& info)
{
    static const PackageDescription::LanguageInfo none;
    if (info.languages.isEmpty())
        return none;
    const auto it = info.languages.constFind(ChooseLanguage(info.languageSet));
    return it == info.languages.cend() ? none : *it;
}

// Canonical directory path with a trailing "/"; empty when it does not exist.
QString CanonicalDirPrefix(const QString& dir)
{
    const QString canonical = dir.isEmpty() ? QString() : QFileInfo(dir).canonicalFilePath();
    if (canonical.isEmpty())
        return QString();
    return canonical.endsWith(QLatin1Char('/')) ? canonical : canonical + QLatin1Char('/');
}

} // namespace

PackageInfo::PackageInfo()
    : PackageDescription(nullptr),
      availableVersion(PackageVersion::Parse(QString())),
      installedVersion(PackageVersion::Parse(QString()))
{
}

PackageInfo::PackageInfo(const QStringList& features, const QMap<QString, QString>& categories,
                         const PackageVersion& installed, const QString& path)
    : PackageDescription(features, categories),
      availableVersion(PackageVersion::Parse(QString())),
      installedVersion(installed),
      installedPath(path)
{
}

QString PackageInfo::Key(const PackageVersion& version)
{
    return version.qualifier.isEmpty() ? version.name : version.name + QLatin1Char('~') + version.qualifier;
}

QString PackageInfo::NumbersText(const VersionNumbers& numbers)
{
    QStringList texts;
    for (const QString& text : numbers.texts)
        texts << text;
    return texts.join(QLatin1Char('.'));
}

QString PackageInfo::ToString(const PackageVersion& version)
{
    return JoinNonEmpty(Key(version) + QLatin1Char('-') + NumbersText(version.numbers), version.suffix,
                        QStringLiteral("~"));
}

QString PackageInfo::CityTitle(const PackageInfo& info)
{
    if (info.hasPrimarySettlement)
        return info.SettlementTitles(3, -1);
    return DisplayEntry(info).title;
}

bool PackageInfo::TitleLess(const PackageInfo& a, const PackageInfo& b)
{
    return CityTitle(a) < CityTitle(b);
}

QString PackageInfo::Author(const PackageInfo& info)
{
    return DisplayEntry(info).author;
}

QString PackageInfo::Issue(const PackageInfo& info)
{
    return DisplayEntry(info).issue;
}

QString PackageInfo::Description(const PackageInfo& info)
{
    return DisplayEntry(info).description;
}

QMap<QString, QString> PackageInfo::Categories(const PackageInfo& info)
{
    return DisplayEntry(info).categories;
}

bool PackageInfo::IsCityPackage(const PackageInfo& info)
{
    return Categories(info).contains(kCityCategory);
}

void PackageInfo::SetCategory(PackageDescription& description, const QString& id, const QString& text)
{
    for (auto it = description.languages.begin(); it != description.languages.end(); ++it)
        it->categories[id] = text;
}

PackageFile PackageInfo::MakeDownloadFile(const PackageVersion& version, const PackageInfo& info)
{
    return IsCityPackage(info) ? MakeLzmaFile(version, info) : MakePlainFile(version, info);
}

PackageFile PackageInfo::MakeLzmaFile(const PackageVersion& version, const PackageDescription& description)
{
    return PackageFile{2, ToString(version) + QStringLiteral(".lzma"), description.lzmaSize};
}

PackageFile PackageInfo::MakePlainFile(const PackageVersion& version, const PackageDescription& description)
{
    return PackageFile{1, ToString(version) + QStringLiteral(".plain"), description.plainSize};
}

QString PackageInfo::DeltaFileName(const PackageVersion& target, const VersionNumbers& installed)
{
    return QStringLiteral("%1-from-%2.delta.lzma").arg(ToString(target), NumbersText(installed));
}

bool PackageFile::Matches(const PackageFile& file, const PackageVersion& version)
{
    const QString text = PackageInfo::ToString(version);
    if (file.format == 1 || file.format == 2)
        return file.fileName.startsWith(text + QLatin1Char('.'));
    if (file.format == 3 || file.format == 4)
        return file.fileName.startsWith(text + QStringLiteral("-from-"));
    return false;
}

QString PackageInfo::PackagePath(const QString& fileName)
{
    if (!IsSafeFileName(fileName))
        return QString();
    const auto settings = Resolve<ISettings>();
    const QString dir = settings ? settings->TempDir() : QString();
    if (dir.isEmpty()) {
        QZ_LOG(1, "PackageInfo", QStringLiteral("No temporary directory for the package file \"%1\"").arg(fileName));
        return QString();
    }
    return dir + QDir::separator() + fileName;
}

QString PackageInfo::DownloadPath(const PackageInfo& info)
{
    return PackagePath(info.downloadFile.fileName);
}

QString PackageInfo::TempPath(const QString& fileName)
{
    const QString path = PackagePath(fileName);
    return path.isEmpty() ? path : path + QStringLiteral(".kxpkgtmp");
}

QString PackageInfo::TempDownloadPath(const PackageInfo& info)
{
    return TempPath(info.downloadFile.fileName);
}

qint64 PackageInfo::DownloadedSize(const PackageInfo& info)
{
    const QString path = TempDownloadPath(info);
    const QFileInfo file(path);
    return !path.isEmpty() && file.isFile() ? file.size() : 0;
}

QString PackageInfo::HashPath(const PackageInfo& info)
{
    const QString path = DownloadPath(info);
    return path.isEmpty() ? path : PackageManager::HashFilePath(path);
}

bool PackageInfo::IsSafeFileName(const QString& name)
{
    const bool safe = !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QStringLiteral("..")) && !name.contains(QChar(0)) && !QDir::isAbsolutePath(name)
        && !(name.size() > 1 && name.at(1) == QLatin1Char(':'));
    if (!safe)
        QZ_LOG(1, "PackageInfo", QStringLiteral("Refusing the package file name \"%1\"").arg(name));
    return safe;
}

bool PackageInfo::IsInsidePackageDirs(const QString& path)
{
    const auto settings = Resolve<ISettings>();
    if (!settings || path.isEmpty())
        return false;
    const QFileInfo file(path);
    if (file.fileName().isEmpty() || file.fileName() == QLatin1String(".") || file.fileName() == QLatin1String(".."))
        return false;
    const QString resolved = file.exists() ? file.canonicalFilePath()
                                           : CanonicalDirPrefix(file.absolutePath()) + file.fileName();
    for (const QString& dir : {settings->CityDir(), settings->TempDir()}) {
        const QString prefix = CanonicalDirPrefix(dir);
        if (!prefix.isEmpty() && resolved.startsWith(prefix) && resolved.size() > prefix.size())
            return true;
    }
    return false;
}

} // namespace Core
