#pragma once

#include "core/packages/PackageInfo.h"
#include "system/strings/UIString.h"

#include <QMap>
#include <QString>

#include <boost/shared_ptr.hpp>

namespace Network {

// The update service: the packages the update servers offer. Its component emits
// SignalPkgListToUpdateLoaded(Network::IUpdateService::TaskId,System::UIString,int) when the list
// of packages to update has been loaded. GUI thread only.
class IUpdateService
{
public:
    // The identity of one update task, carried by the service's signals.
    using TaskId = int;
    using PackageMap = QMap<QString, boost::shared_ptr<Core::PackageInfo>>;

    virtual ~IUpdateService() = default;
    // Fills `packages` (by package name) with the known packages offered in a newer version
    // than the installed one. Before the list was loaded, `load` false answers at once and true
    // first starts loading it.
    virtual void GetPackagesToUpdate(PackageMap& packages, bool load) = 0;
    // Re-evaluates from the cached package list which installed cities have updates; without
    // that list announces that there are none.
    virtual void RecheckUpdates() = 0;
};

} // namespace Network

