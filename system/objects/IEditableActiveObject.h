#pragma once

#include "system/objects/IActiveObject.h"

namespace System {

// An active object that the user can edit and delete (a bookmark, for instance). Found on an
// object by dynamic_cast. GUI thread only.
class IEditableActiveObject
{
public:
    virtual ~IEditableActiveObject() = default;
    virtual void Edit() = 0;
    virtual void Delete() = 0;
};

} // namespace System
