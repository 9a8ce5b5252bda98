#pragma once

#include "core/common/IDataFile.h"
#include "data/container/database.h"
#include "data/container/vort_data_file.h"
#include "system/registry/Resolve.h"

namespace Cartography {

// The open city's shared table object of class T, as the table base the factory stores; null
// without a data-file component, an open city or the table. A data file without its table block
// throws (the database's exception). Any thread; keeps nothing.
template <class T>
VortData::table_base* StaticTable()
{
    const boost::shared_ptr<Core::IDataFile> dataFile = Resolve<Core::IDataFile>();
    if (!dataFile)
        return nullptr;
    const boost::shared_ptr<VortData::vort_data_file> file = dataFile->GetDataFile();
    if (!file)
        return nullptr;
    return file->database()->template get_table<T>();
}

} // namespace Cartography
