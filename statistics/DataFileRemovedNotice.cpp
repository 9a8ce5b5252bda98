#include "statistics/DataFileRemovedNotice.h"

#include "core/common/IDataFile.h"
#include "core/common/IDeviceManager.h"
#include "statistics/IPackagesListKeeper.h"
#include "system/registry/Resolve.h"

namespace Statistics {

void NotifyDataFileRemoved(const QString& path)
{
    const auto devices = ResolveList<Mobility::IDeviceManager>(std::string(), 1);
    if (!devices.empty())
        devices.front()->NotifyFileChanged(path);
    const auto keepers = ResolveList<IPackagesListKeeper>(std::string(), 1);
    if (!keepers.empty())
        keepers.front()->OnDataFileRemoved();
}

namespace {

bool InstallDataFileRemovedHook()
{
    Core::SetDataFileRemovedHook(&NotifyDataFileRemoved);
    return true;
}

const bool g_dataFileRemovedHookInstalled = InstallDataFileRemovedHook();

} // namespace
} // namespace Statistics
