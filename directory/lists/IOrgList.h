#pragma once

#include "ui/framework/ClassId.h"

#include <boost/shared_ptr.hpp>

namespace Core {
class FiltersWrapper;
}

namespace Directory {

// The organization list as its loader sees it. GUI thread, except that the loader keeps what
// GetFilters answered for its worker.
class IOrgList
{
public:
    virtual ~IOrgList() = default;
    // The shared filters of the shown content; empty without content.
    virtual boost::shared_ptr<Core::FiltersWrapper> GetFilters() const = 0;
    // The item class the list shows its objects with; null for the default items.
    virtual const IGraphicsActiveObject::SClassId* ItemClassId() const { return nullptr; }
};

} // namespace Directory
