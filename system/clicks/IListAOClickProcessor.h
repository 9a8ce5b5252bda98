#pragma once

#include "system/objects/IActiveObject.h"

#include <boost/optional.hpp>

namespace System {

// What a list knows about a click: its item limit and where the clicked object was added.
struct ListClickInfo
{
    boost::optional<int> max_item_count;
    boost::optional<int> position;
};

// A component that handles clicks on list objects of the types it supports. GUI thread only.
class IListAOClickProcessor
{
public:
    virtual ~IListAOClickProcessor() = default;
    virtual void ProcessClick(const IActiveObjectPtr& object, const ListClickInfo* info) = 0;
    virtual bool IsSupported(ActiveObjectType type) const = 0;
};

} // namespace System
