#include "directory/objects/DirectoryServices.h"

#include "core/common/IDataFile.h"
#include "data/container/vort_data_file.h"
#include "system/objects/ActiveObjectFactory.h"
#include "system/registry/Resolve.h"

namespace Directory {

boost::shared_ptr<IDirectoryServices> GetDirectoryServices()
{
    return Resolve<IDirectoryServices>();
}

VortData::database* OpenCityDatabase()
{
    const boost::shared_ptr<Core::IDataFile> dataFile = Resolve<Core::IDataFile>();
    const boost::shared_ptr<VortData::vort_data_file> file = dataFile ? dataFile->GetDataFile() : nullptr;
    return file ? file->database() : nullptr;
}

System::IActiveObjectPtr MakeDirectoryObject(int type, int id)
{
    const boost::shared_ptr<IDirectoryServices> services = GetDirectoryServices();
    if (auto* factory = dynamic_cast<System::IActiveObjectFactory*>(services.get()))
        return factory->CreateObject(type, id);
    return System::CreateActiveObject(type, id);
}

QString GetAdWarning(int id)
{
    if (id == 0)
        return QString();
    const boost::shared_ptr<IDirectoryServices> services = GetDirectoryServices();
    return services ? services->GetAdWarning(id) : QString();
}

} // namespace Directory
