#pragma once

#include "ui/framework/ClassId.h"

#include <QtPlugin>

// A list row made for one active object by a factory of widgets for active objects.
class IGraphicsListPanel : public virtual IGraphicsActiveObject
{
public:
    ~IGraphicsListPanel() override = default;
};

namespace Search {

// A search-result row: a list row that also shows the object through which the search found
// its object, and tells the result button whether its secondary actions make sense for it.
class IGraphicsSearchPanel : public virtual IGraphicsActiveObject
{
public:
    ~IGraphicsSearchPanel() override = default;
    // The object through which the shown object was found; empty for none.
    virtual void SetContextObject(const System::IActiveObjectPtr& context) = 0;
    // Whether the row's secondary button may open the object.
    virtual bool AllowsSecondaryActivate() const = 0;
    // Whether the row's secondary button may show the object on the map.
    virtual bool AllowsSecondaryShowOnMap() const = 0;
};

} // namespace Search

Q_DECLARE_INTERFACE(IGraphicsListPanel, "IGraphicsListPanel")
Q_DECLARE_INTERFACE(Search::IGraphicsSearchPanel, "Search::IGraphicsSearchPanel")
