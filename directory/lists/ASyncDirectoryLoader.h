#pragma once

#include "directory/lists/ASyncContext.h"
#include "directory/lists/FirmPanelsDataCacher.h"
#include "system/objects/ActiveObjectId.h"
#include "system/objects/IASyncActiveObjectPagedLoader.h"

#include <QList>

namespace Directory {

// A paged loader of a directory list W fed with content records C; it knows the list through
// its interface L, whose object must also be a W. Entries are arranged once per load on the
// worker (ArrangeQueue), then made into objects whose panel data is prepared before they are
// posted. A template cannot declare Qt signals: the concrete class defines the signals declared
// here as pure functions.
template <class W, class L, class C>
class ASyncDirectoryLoader : public IASyncActiveObjectPagedLoader<W>
{
public:
    explicit ASyncDirectoryLoader(L* list)
        : IASyncActiveObjectPagedLoader<W>(dynamic_cast<W*>(list)),
          list_(list),
          itemClass_(list != nullptr ? list->ItemClassId() : nullptr)
    {
    }

    // GUI thread: forgets the current load and queues the content's entries, paused.
    virtual void Load(C& content) = 0;
    // Worker thread: arranges `queue` in place; answers the filials shown, in display order.
    virtual QList<int> ArrangeQueue(QList<System::ASyncId>& queue, const ASyncContext& context) = 0;

    // Signals.
    virtual void SignalListToShowReady(QList<System::ActiveObjectId> ids) = 0;
    virtual void SignalItemCount(int count) = 0;

protected:
    // Worker thread: the object of one arranged entry; empty for none.
    virtual System::IActiveObjectPtr MakeObject(const System::ASyncId& entry) = 0;

    System::IActiveObjectPtr LoadObject(const System::ASyncId& entry) override
    {
        const System::IActiveObjectPtr object = MakeObject(entry);
        if (object)
            panelsCacher_.Cache(object, itemClass_);
        return object;
    }

    L* const list_; // not owned; the list owns the loader
    const IGraphicsActiveObject::SClassId* const itemClass_;
    const FirmPanelsDataCacher panelsCacher_;
};

} // namespace Directory
