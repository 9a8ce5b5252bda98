#pragma once

#include "core/packages/IPackageManager.h"
#include "system/registry/QZComponentBase.h"

namespace Core {

// The package manager component ("PackageManager"). Construction sets the statics below (the
// shell's names and record); they are not changed afterwards. GUI thread.
class PackageManager : public System::QZComponentBase, public IPackageManager
{
    Q_OBJECT
    Q_INTERFACES(Core::IPackageManager)

public:
    PackageManager();

    void Initialize() override;
    void Register() override;

    boost::shared_ptr<PackageInfo> GetShellPackage() override;
    PackageMapPtr GetInstalledPackages(int flags) override;
    QStringList CheckRequirements(const PackageDescription& description, PackageMapPtr& installed) override;
    QString GetPlatform() override;

    // The path with ".kxpkgtmp" replaced by ".hash", or ".hash" appended.
    static QString HashFilePath(const QString& path);

    static QString vort_mobile_feature1;           // "tuvoMobile-3.19.4"
    static QString vort_mobile_feature2;           // "VortMobile-3.19.4"
    static QString vort_mobile_package_name;       // "tuvoMobile~meego": the shell's key
    static QString vort_mobile_full_package_name;  // "tuvoMobile~meego-3.19.4"
    static boost::shared_ptr<PackageInfo> shell;

private:
    // One record per package of the newest data file found; needs the data-file list.
    void AddCityPackages(PackageMap& map);
    void AddShellPackage(PackageMap& map);
};

} // namespace Core
