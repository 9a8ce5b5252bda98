#include "directory/objects/DirectoryServices.h"

#include "system/registry/Resolve.h"

namespace Directory {

boost::shared_ptr<IDirectoryServices> GetDirectoryServices()
{
    return Resolve<IDirectoryServices>();
}

QString GetAdWarning(int id)
{
    if (id == 0)
        return QString();
    const boost::shared_ptr<IDirectoryServices> services = GetDirectoryServices();
    return services ? services->GetAdWarning(id) : QString();
}

} // namespace Directory
