#include "core/datafiles/TableExists.h"

#include "core/common/IDataFile.h"
#include "data/container/database.h"
#include "data/container/vort_data_file.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"

#include <exception>

namespace Core {

bool TableBlockExists(const std::string& name)
{
    try {
        const auto component = Resolve<IDataFile>();
        if (!component)
            return false;
        const auto file = component->GetDataFile();
        if (!file)
            return false;
        return file->database()->directory().find(name) != nullptr;
    } catch (const std::exception& error) {
        QZ_LOG(1, "TableExists", QStringLiteral("Exception: %1").arg(QString::fromLocal8Bit(error.what())));
        return false;
    }
}

} // namespace Core
