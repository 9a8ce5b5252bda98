#include "core/packages/PackageManager.h"

#include "core/common/IDataFile.h"
#include "system/build/AppConstants.h"
#include "system/build/BuildInfo.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace Core {

QString PackageManager::vort_mobile_feature1;
QString PackageManager::vort_mobile_feature2;
QString PackageManager::vort_mobile_package_name;
QString PackageManager::vort_mobile_full_package_name;
boost::shared_ptr<PackageInfo> PackageManager::shell;

namespace {

QString Tr(const char* text, const char* comment = nullptr)
{
    return QCoreApplication::translate("Core::PackageManager", text, comment);
}

bool VersionMeets(const QString& op, const VersionNumbers& have, const VersionNumbers& required)
{
    if (op == QLatin1String("eq"))
        return VersionEqual(have, required);
    if (op == QLatin1String("gteq"))
        return VersionGreaterOrEqual(have, required);
    return false;
}

bool MetByFeature(const PackageMap& map, const QString& op, const PackageVersion& required)
{
    const QString key = PackageInfo::Key(required);
    for (const auto& record : map) {
        if (!record)
            continue;
        for (const QString& feature : record->features) {
            const PackageVersion f = PackageVersion::Parse(feature);
            if (PackageInfo::Key(f) == key && VersionMeets(op, f.numbers, required.numbers))
                return true;
        }
    }
    return false;
}

} // namespace

PackageManager::PackageManager() : System::QZComponentBase("PackageManager")
{
    const QString version = QString::fromLatin1(BuildInfo::Version());
    vort_mobile_feature1 = QStringLiteral("%1-%2").arg(QStringLiteral("tuvoMobile"), version);
    vort_mobile_feature2 = QStringLiteral("VortMobile-%1").arg(version);
    vort_mobile_package_name = QStringLiteral("tuvoMobile~") + GetPlatform();
    vort_mobile_full_package_name = QStringLiteral("%1-%2").arg(vort_mobile_package_name, version);
    QMap<QString, QString> categories;
    categories.insert(QStringLiteral("VortMobileShell"), Tr("Shell"));
    shell = boost::make_shared<PackageInfo>(QStringList{vort_mobile_feature1, vort_mobile_feature2}, categories,
                                            PackageVersion::Parse(vort_mobile_full_package_name), QString());
}

void PackageManager::Initialize()
{
}

void PackageManager::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<IPackageManager>(this);
}

boost::shared_ptr<PackageInfo> PackageManager::GetShellPackage()
{
    return shell;
}

QString PackageManager::GetPlatform()
{
    return AppConstants::GetPlatformName();
}

PackageMapPtr PackageManager::GetInstalledPackages(int flags)
{
    auto map = boost::make_shared<PackageMap>();
    if (flags & 1)
        AddCityPackages(*map);
    if (flags & 2)
        AddShellPackage(*map);
    return map;
}

void PackageManager::AddCityPackages(PackageMap& map)
{
    const auto lists = ResolveList<IDataFileList>();
    if (lists.empty())
        return;
    for (const IDataFileList::FileInfo& file : lists.front()->GetDataFileList(true, &IDataFileList::FileInfo::PkgSort)) {
        if (!QFileInfo(file.path).isFile())
            continue;
        boost::shared_ptr<PackageInfo>& record = map[PackageInfo::Key(file.package)];
        if (!record)
            record = boost::make_shared<PackageInfo>();
        PackageInfo::SetCategory(*record, QStringLiteral("VortMobileCity"), Tr("City database"));
        record->installedVersion = file.package;
        record->installedPath = file.path;
    }
}

void PackageManager::AddShellPackage(PackageMap& map)
{
    map[vort_mobile_package_name] = shell;
}

QStringList PackageManager::CheckRequirements(const PackageDescription& description, PackageMapPtr& installed)
{
    if (!description.IsValid())
        return {Tr("Invalid package info")};
    QStringList messages;
    if (description.requirements.isEmpty())
        return messages;
    if (!installed || installed->isEmpty())
        installed = GetInstalledPackages(0xffff);
    for (const PackageDescription::Requirement& requirement : description.requirements) {
        const PackageVersion required = PackageVersion::Parse(requirement.package);
        if (!required.valid) {
            messages << Tr("Invalid requirement name: %1", "CheckRequirements").arg(requirement.package);
            continue;
        }
        const auto found = installed->constFind(PackageInfo::Key(required));
        if (found != installed->cend() && *found) {
            const PackageVersion have = PackageVersion::Parse((*found)->fullName);
            if (!VersionMeets(requirement.op, have.numbers, required.numbers))
                messages << Tr("Unresolved requirement version: %1: %2", "CheckRequirements")
                                .arg(requirement.op, requirement.package);
        } else if (!MetByFeature(*installed, requirement.op, required)) {
            messages << Tr("Unresolved requirement: %1", "CheckRequirements").arg(requirement.package);
        }
    }
    return messages;
}

QString PackageManager::HashFilePath(const QString& path)
{
    static const QString kTemp = QStringLiteral(".kxpkgtmp");
    if (path.endsWith(kTemp))
        return path.left(path.size() - kTemp.size()) + QStringLiteral(".hash");
    return path + QStringLiteral(".hash");
}

} // namespace Core
