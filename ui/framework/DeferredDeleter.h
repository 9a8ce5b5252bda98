#pragma once

class QGraphicsItem;

namespace System {

// A graphics item that is handed back or deleted in its own time (for example after an
// animation) instead of being deleted at once.
class DeferredDeleter
{
public:
    virtual ~DeferredDeleter() = default;
    // Hands the item back (or deletes it in its own time); `force` asks for its deletion even
    // where it could be reused.
    virtual void DeferredDelete(bool force) = 0;
};

// Disposes of a graphics item: a deferred deleter is asked to delete itself (unless forced);
// another item leaves its scene and is deleted later through the event loop (a widget) or at
// once. Null does nothing.
void DisposeGraphicsItem(QGraphicsItem* item, bool force = false);

} // namespace System
