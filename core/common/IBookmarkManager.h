#pragma once

#include "system/objects/ActiveObjectId.h"
#include "system/objects/IActiveObject.h"

namespace Mine {

// The user's bookmarks, found through the component registry; an object is known by its
// complex group key (System::GetComplexGroupKey). GUI thread.
class IBookmarkManager
{
public:
    virtual ~IBookmarkManager() = default;
    virtual bool IsBookmarked(const System::ActiveObjectId& key) = 0;
    virtual void AddBookmark(const System::IActiveObjectPtr& object) = 0;
    virtual void RemoveBookmark(const System::ActiveObjectId& key) = 0;
};

} // namespace Mine
