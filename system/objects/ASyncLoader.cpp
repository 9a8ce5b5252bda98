#include "system/objects/ASyncLoader.h"

#include "system/objects/ASyncLoaderRunnable.h"
#include "system/logging/Logger.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QThreadPool>

#include <exception>
#include <new>

namespace System {

const ASyncId ASyncId::EOL(0, 0, boost::any(), true);

namespace {

// The loader unit's event types, registered together in this order.
struct LoaderEventTypes
{
    int newObject = QEvent::registerEventType();
    int endOfList = QEvent::registerEventType();
    int paused = QEvent::registerEventType();
    int workerFinished = QEvent::registerEventType();
};

const LoaderEventTypes& EventTypes()
{
    static const LoaderEventTypes types;
    return types;
}

const LoaderEventTypes& g_registeredAtStart = EventTypes();

void WriteRawLine(const char* text)
{
    QMutexLocker lock(&g_LoggerMutex);
    Logger::Instance().WriteRaw(text);
}

} // namespace

int ASyncLoader::NewObjectEventType() { return EventTypes().newObject; }
int ASyncLoader::EndOfListEventType() { return EventTypes().endOfList; }
int ASyncLoader::PausedEventType() { return EventTypes().paused; }
int ASyncLoader::WorkerFinishedEventType() { return EventTypes().workerFinished; }

ASyncLoader::ASyncLoader(QObject* parent) : QObject(parent) {}

ASyncLoader::~ASyncLoader()
{
    WaitForWorkers();
}

int ASyncLoader::LoadedCount() const { return loaded_count_.loadAcquire(); }
int ASyncLoader::TotalCount() const { return total_count_.loadAcquire(); }

boost::weak_ptr<ASyncLoader>& ASyncLoader::SelfReference() { return self_; }

void ASyncLoader::OnResume() { Resume(); }

void ASyncLoader::WaitForWorkers() const
{
    while (running_workers_.loadAcquire() != 0)
        QThread::yieldCurrentThread();
}

void ASyncLoader::WrapItems(QList<ASyncId>& items, const QList<int>& ids, ActiveObjectType type)
{
    items.reserve(items.size() + ids.size());
    for (int id : ids)
        items.append(ASyncId(type, id));
}

void ASyncLoader::EnqueueIds(ActiveObjectType type, const QList<int>& ids, bool pause)
{
    QList<ASyncId> items;
    WrapItems(items, ids, type);
    Enqueue(items, pause);
}

void ASyncLoader::EnqueueEOL(bool pause)
{
    Enqueue(QList<ASyncId>() << ASyncId::EOL, pause);
}

void ASyncLoader::Enqueue(const QList<ASyncId>& items, bool pause)
{
    if (items.isEmpty())
        return;
    bool workerExists;
    {
        QMutexLocker lock(&mutex_);
        workerExists = current_worker_ != nullptr;
    }
    if (pause && workerExists)
        StopWorker(false);

    {
        QMutexLocker lock(&mutex_);
        paused_ = pause;
        queue_.reserve(queue_.size() + items.size());
        for (const ASyncId& item : items) {
            if (!item.marker)
                total_count_.fetchAndAddOrdered(1);
            queue_.append(item);
        }
        NotifyTotalCount(total_count_.loadAcquire());
        workerExists = current_worker_ != nullptr;
    }
    // Stopping waits for the worker, which needs the mutex to end: never wait while holding it.
    if (pause)
        StopWorker(true);
    else if (!workerExists)
        Resume();
}

void ASyncLoader::Pause()
{
    StopWorker(true);
}

void ASyncLoader::Resume()
{
    QMutexLocker lock(&mutex_);
    if (!current_worker_) {
        const boost::shared_ptr<ASyncLoader> keepAlive = self_.lock();
        ASyncLoaderRunnable* worker = new ASyncLoaderRunnable(this, keepAlive);
        current_worker_ = worker;
        worker_thread_ = nullptr;
        running_workers_.fetchAndAddOrdered(1);
        QThreadPool::globalInstance()->start(worker, 0);
    }
    paused_ = false;
}

void ASyncLoader::StopWorker(bool notify)
{
    bool onWorkerThread;
    {
        QMutexLocker lock(&mutex_);
        if (current_worker_)
            current_worker_->Stop();
        onWorkerThread = worker_thread_ != nullptr && worker_thread_ == QThread::currentThread();
        paused_ = true;
    }
    if (!onWorkerThread)
        WaitForWorkers();
    if (notify)
        NotifyPaused();
}

void ASyncLoader::Reset()
{
    StopWorker(false);
    QMutexLocker lock(&mutex_);
    queue_.clear();
    loaded_count_.storeRelease(0);
    total_count_.storeRelease(0);
    reset_count_.fetchAndAddOrdered(1);
    NotifyTotalCount(0);
    QCoreApplication::removePostedEvents(this, WorkerFinishedEventType());
    paused_ = true;
}

void ASyncLoader::PrepareQueue(QList<ASyncId>&) {}
void ASyncLoader::NotifyEOL() {}
void ASyncLoader::NotifyPaused() {}
void ASyncLoader::NotifyTotalCount(int) {}

bool ASyncLoader::TakeNextItem(ASyncLoaderRunnable* worker, ASyncId& item)
{
    // Stop is set under the mutex, so an item is either left in the queue or processed, never
    // taken and dropped.
    QMutexLocker lock(&mutex_);
    if (worker->IsStopped())
        return false;
    PrepareQueue(queue_);
    if (queue_.isEmpty())
        return false;
    item = queue_.takeFirst();
    return true;
}

void ASyncLoader::RunWorker(ASyncLoaderRunnable* worker)
{
    {
        QMutexLocker lock(&mutex_);
        if (current_worker_ == worker)
            worker_thread_ = QThread::currentThread();
    }
    try {
        while (!worker->IsStopped()) {
            ASyncId item;
            if (!TakeNextItem(worker, item))
                break;
            if (item == ASyncId::EOL)
                NotifyEOL();
            else if (!item.marker)
                ProcessItem(item);
            if (worker->IsStopped())
                break;
            QMutexLocker lock(&mutex_);
            if (queue_.isEmpty())
                break;
        }
    } catch (const std::bad_alloc&) {
        WriteRawLine("ASyncLoaderRunnable::run \"std::bad_alloc\"");
    } catch (const std::exception& e) {
        QZ_LOG(0, "run", QStringLiteral("Unhandled exception in activity: %1").arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        WriteRawLine("ASyncLoaderRunnable::run \"catch (...)\"");
    }
    WorkerEnded(worker);
}

void ASyncLoader::WorkerEnded(ASyncLoaderRunnable* worker)
{
    {
        QMutexLocker lock(&mutex_);
        if (current_worker_ == worker) {
            worker_thread_ = nullptr;
            current_worker_ = nullptr;
            running_workers_.fetchAndAddOrdered(-1);
        }
    }
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(WorkerFinishedEventType())), 0);
}

bool ASyncLoader::event(QEvent* e)
{
    if (e->type() != WorkerFinishedEventType())
        return QObject::event(e);
    bool stop = false;
    bool resume = false;
    {
        QMutexLocker lock(&mutex_);
        QCoreApplication::removePostedEvents(this, WorkerFinishedEventType());
        stop = paused_;
        resume = !paused_ && !current_worker_ && !queue_.isEmpty();
    }
    if (stop)
        StopWorker(true);
    else if (resume)
        Resume();
    return true;
}

} // namespace System
