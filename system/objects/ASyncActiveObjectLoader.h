#pragma once

#include "system/objects/ASyncLoader.h"
#include "system/objects/IActiveObject.h"

namespace System {

// Loader of active objects: each item becomes an object on the worker thread and reaches the
// GUI thread as SignalNewObject, in queue order; the end-of-list marker becomes SignalEOL and a
// pause SignalPaused (both posted). SignalTotalCount is emitted at once by the thread that
// enqueues or resets.
class ASyncActiveObjectLoader : public ASyncLoader
{
    Q_OBJECT

public:
    explicit ASyncActiveObjectLoader(QObject* parent);
    ~ASyncActiveObjectLoader() override;

    // Also drops the posted objects, end-of-list and paused events of the cancelled load.
    void Reset() override;

signals:
    void SignalEOL();
    void SignalPaused();
    void SignalNewObject(System::IActiveObjectPtr object);
    void SignalTotalCount(int count);

protected:
    void NotifyEOL() override;
    void NotifyPaused() override;
    void NotifyTotalCount(int count) override;
    void ProcessItem(const ASyncId& item) override;
    virtual void PostNewObject(const IActiveObjectPtr& object);
    // Whether the worker pauses after this object; never here.
    virtual bool ShouldPauseAfter(const IActiveObjectPtr& object);
    // The payload's object when it holds one, else what the type's first factory makes of the
    // item's identity; empty when nothing is made. Worker thread.
    virtual IActiveObjectPtr LoadObject(const ASyncId& item);
    bool event(QEvent* event) override;
};

} // namespace System
