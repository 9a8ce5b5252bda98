#pragma once

#include "system/objects/IActiveObject.h"

#include <boost/shared_ptr.hpp>

class QGraphicsWidget;

namespace Location {

// The compass next to an object in a list or card, as screens get it from the widget factory
// (keyed by one of the two layouts below). The screen places GetWidget() in its own layout and
// deletes it with its items; SetActiveObject names the object to point at (empty: none).
class INavigatorGraphicsWidgetBase
{
public:
    virtual ~INavigatorGraphicsWidgetBase() = default;
    virtual QGraphicsWidget* GetWidget() = 0;
    virtual void SetActiveObject(boost::shared_ptr<System::IActiveObject> object) = 0;
};

// Substitute picture, arrow and distance text in a column.
class INavigatorGraphicsWidgetVertical : public INavigatorGraphicsWidgetBase
{
};

// Distance text, then the arrow, in a row.
class INavigatorGraphicsWidgetHorizontal : public INavigatorGraphicsWidgetBase
{
};

} // namespace Location
