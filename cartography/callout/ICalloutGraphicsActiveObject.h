#pragma once

#include "ui/framework/ClassId.h"

namespace Cartography {

// A callout's content panel, asked of the graphics factories under the class id of this
// interface and the object's type. GetClickMode: 0 no preference, 1 a click on the content opens
// the object, 2 a click on the content does nothing.
class ICalloutGraphicsActiveObject : public virtual IGraphicsActiveObject
{
public:
    virtual int GetClickMode() { return 0; }
};

} // namespace Cartography
