#include "directory/lists/FirmPanelsDataCacher.h"

namespace Directory {

void FirmPanelsDataCacher::Cache(const System::IActiveObjectPtr&, const IGraphicsActiveObject::SClassId*) const {}

} // namespace Directory
