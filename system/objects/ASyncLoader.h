#pragma once

#include "system/objects/ASyncId.h"

#include <QAtomicInt>
#include <QList>
#include <QObject>
#include <QRecursiveMutex>

#include <boost/weak_ptr.hpp>

class QThread;

namespace System {

class ASyncLoaderRunnable;

// Queue of items turned into results by at most one worker on the global thread pool.
// The GUI thread enqueues, pauses, resumes and resets; the worker calls PrepareQueue and
// ProcessItem and may pause from within. `mutex_` (recursive) guards the queue, the paused flag,
// the current worker and the worker thread; the counters are atomic. Results reach the GUI
// thread only as events posted to the loader. The self reference must be set (ASyncHolder does
// it) before the first Resume; the worker keeps the loader alive through it.
class ASyncLoader : public QObject
{
    Q_OBJECT

public:
    explicit ASyncLoader(QObject* parent);
    // Waits until no worker runs.
    ~ASyncLoader() override;

    virtual int LoadedCount() const;
    virtual int TotalCount() const;
    // Cancels the current load (waits for the worker's current item) and forgets the queue.
    virtual void Reset();
    virtual void Pause();
    virtual void Resume();
    virtual void EnqueueIds(ActiveObjectType type, const QList<int>& ids, bool pause);
    // Appends items; with `pause` the loader stays (or becomes) paused and says so, otherwise a
    // worker starts when none runs. An empty list changes nothing.
    virtual void Enqueue(const QList<ASyncId>& items, bool pause);
    virtual void EnqueueEOL(bool pause);

    // Stops the current worker and, unless called from it, waits until it has ended.
    void StopWorker(bool notify);
    boost::weak_ptr<ASyncLoader>& SelfReference();
    // One item per id, in order: the type, the id, no payload, no marker.
    static void WrapItems(QList<ASyncId>& items, const QList<int>& ids, ActiveObjectType type);

public slots:
    void OnResume();

protected:
    // Worker thread, mutex held, before each item is taken; may reorder or refill the queue.
    virtual void PrepareQueue(QList<ASyncId>& queue);
    virtual void NotifyEOL();
    virtual void NotifyPaused();
    virtual void NotifyTotalCount(int count);
    // Worker thread, no mutex held. Exceptions end the worker after logging; the item is lost.
    virtual void ProcessItem(const ASyncId& item) = 0;
    bool event(QEvent* event) override;

    // Registered event types, in registration order.
    static int NewObjectEventType();
    static int EndOfListEventType();
    static int PausedEventType();
    static int WorkerFinishedEventType();

    QAtomicInt reset_count_;
    QAtomicInt loaded_count_;   // items handed to ProcessItem since the last reset
    QAtomicInt total_count_;    // unmarked items appended since the last reset

private:
    friend class ASyncLoaderRunnable;

    // Worker side of the loop (ASyncLoaderRunnable::run).
    void RunWorker(ASyncLoaderRunnable* worker);
    bool TakeNextItem(ASyncLoaderRunnable* worker, ASyncId& item);
    void WorkerEnded(ASyncLoaderRunnable* worker);
    void WaitForWorkers() const;

    QRecursiveMutex mutex_;
    QList<ASyncId> queue_;                          // guarded by mutex_
    QAtomicInt running_workers_;                    // 0 or 1
    ASyncLoaderRunnable* current_worker_ = nullptr; // guarded by mutex_; owned by the pool
    QThread* worker_thread_ = nullptr;              // guarded by mutex_
    boost::weak_ptr<ASyncLoader> self_;
    bool paused_ = true;                            // guarded by mutex_
};

} // namespace System
