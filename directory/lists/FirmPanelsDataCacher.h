#pragma once

#include "system/objects/IActiveObject.h"
#include "ui/framework/ClassId.h"

namespace Directory {

// Prepares the panel data of a list object ahead of display, on the loader's worker thread, so
// that the GUI thread only creates the item. Holds no data; any thread.
class FirmPanelsDataCacher
{
public:
    virtual ~FirmPanelsDataCacher() = default;
    // Nothing to prepare until an item factory for `itemClass` keeps panel data of its own.
    virtual void Cache(const System::IActiveObjectPtr& object, const IGraphicsActiveObject::SClassId* itemClass) const;
};

} // namespace Directory
