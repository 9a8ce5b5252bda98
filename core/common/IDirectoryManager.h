#pragma once

#include <QObject>

namespace Directory {

// The directory manager, found through the component registry. GUI thread.
class IDirectoryManager
{
public:
    virtual ~IDirectoryManager() = default;
    // Shows the filial on its indoor plan on the map; nothing when the map cannot show it.
    virtual void ShowFilialOnIndoor(int filial) = 0;
};

} // namespace Directory

Q_DECLARE_INTERFACE(Directory::IDirectoryManager, "IDirectoryManager")
