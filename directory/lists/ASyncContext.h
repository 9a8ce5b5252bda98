#pragma once

#include "cartography/screen/IReferencePoint.h"
#include "directory/navigation/DirectoryScreens.h"

#include <boost/shared_ptr.hpp>

namespace Core {
class FiltersWrapper;
}
namespace System {
class IExternalFilter;
}

namespace Directory {

// What one load of an organization list needs on the loader's worker thread. Made on the GUI
// thread, then only read; the shared filters guard themselves.
struct ASyncContext
{
    // Holds a point only for a sort by distance.
    Cartography::IReferencePoint::Data referencePoint;
    boost::shared_ptr<Core::FiltersWrapper> filters;
    boost::shared_ptr<System::IExternalFilter> externalFilter;
    SortOrder sortOrder;
};

} // namespace Directory
