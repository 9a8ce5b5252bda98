#pragma once

#include "core/packages/PackageInfo.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <boost/shared_ptr.hpp>

namespace Core {

// Package key to shared record, ordered by key.
using PackageMap = QMap<QString, boost::shared_ptr<PackageInfo>>;
using PackageMapPtr = boost::shared_ptr<PackageMap>;

// The package manager: the shell package, what is installed, and whether a package's
// requirements are met. Found through the component registry. Never throws.
class IPackageManager
{
public:
    virtual ~IPackageManager() = default;
    // The shell's record itself (shared, not copied).
    virtual boost::shared_ptr<PackageInfo> GetShellPackage() = 0;
    // A new map each call: flag 1 adds the city packages, flag 2 the shell; other bits are
    // ignored (0xffff asks for everything).
    virtual PackageMapPtr GetInstalledPackages(int flags) = 0;
    // Messages of the requirements not met, in order; empty when all are met. An empty
    // `installed` map is replaced by all installed packages.
    virtual QStringList CheckRequirements(const PackageDescription& description, PackageMapPtr& installed) = 0;
    // The platform name of the build ("meego").
    virtual QString GetPlatform() = 0;
};

} // namespace Core

Q_DECLARE_INTERFACE(Core::IPackageManager, "IPackageManager")
