#pragma once

#include <QAtomicInt>
#include <QObject>
#include <QRunnable>
#include <QString>

#include <boost/function.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

namespace System {

// Base through which a job keeps the container that holds it, whatever its result type.
class ContainerStub
{
public:
    virtual ~ContainerStub() = default;
};

// One piece of background work on Qt's global thread pool. Built, set up, started and cancelled
// on its owner's thread; `run` executes on a pool thread and reports with the queued signal
// `SignalFinished(id)` when the worker returns true or throws (the failure is then available
// through `Failed` and `ErrorText`). A worker that returns false stays silent. The pool never
// deletes a job: the job lives in its container and may destroy itself as the last act of `run`.
class JobImplQt : public QObject, public QRunnable
{
    Q_OBJECT

public:
    using Worker = boost::function<bool(int id, const bool& cancel)>;

    // Connects `SignalFinished` to `receiver`'s `slot` (a SLOT() string) queued, when given.
    explicit JobImplQt(QObject* receiver = nullptr, const char* slot = nullptr);
    ~JobImplQt() override;

    void Setup(const boost::shared_ptr<ContainerStub>& container, Worker worker);
    void Start();
    // Seen by the worker through its `cancel` argument; before the run it suppresses the worker.
    void Cancel();
    int GetId() const { return id_; }
    bool IsCancelled() const;

    // Whether the worker ended with an exception, and its text. Read after `SignalFinished`.
    bool Failed() const { return failed_; }
    QString ErrorText() const { return error_; }

    void run() override;

    // Test support: the next job gets id `next`.
    static void ResetIdsForTesting(int next = 1);

signals:
    void SignalFinished(int id);

private:
    void Fail(const QString& error);

    static QAtomicInt nextId_;

    const int id_;
    Worker worker_;
    bool cancel_ = false;  // written and read with atomic builtins; the worker sees it by reference
    boost::shared_ptr<ContainerStub> container_;  // the job's own reference, dropped at the end of run
    bool failed_ = false;  // written by run before the signal, read by the owner after it
    QString error_;
};

template <class Job, class R>
class ThreadJobImpl;

// An owner's holder of its current job and the job's result. Starting a new job cancels the
// previous one; the previous container lives on while its job still runs. The owner's slot
// compares the id it receives with `GetId` and ignores stale ones. Owner's thread only.
template <class R>
class ThreadJobImpl<JobImplQt, R>
{
public:
    using Worker = boost::function<bool(int id, const bool& cancel, R& result)>;

    struct Container : ContainerStub
    {
        Container(QObject* receiver, const char* slot) : result(), job(receiver, slot) {}
        R result;
        JobImplQt job;
    };

    ThreadJobImpl() = default;
    ~ThreadJobImpl() { Reset(); }
    ThreadJobImpl(const ThreadJobImpl&) = delete;
    ThreadJobImpl& operator=(const ThreadJobImpl&) = delete;

    // Starts `worker` on the global pool; its finished signal goes to `receiver`'s `slot`.
    // Further data are bound into `worker` by value. Answers the new job's id.
    int Start(Worker worker, QObject* receiver, const char* slot)
    {
        Cancel();
        boost::shared_ptr<Container> container = boost::make_shared<Container>(receiver, slot);
        container_ = container;
        Container* raw = container.get();
        container->job.Setup(container, [raw, worker](int id, const bool& cancel) {
            return worker(id, cancel, raw->result);
        });
        id_ = container->job.GetId();
        container->job.Start();
        return id_;
    }

    void Cancel()
    {
        if (container_)
            container_->job.Cancel();
    }

    // Cancels the current job and lets go of its container.
    void Reset()
    {
        Cancel();
        container_.reset();
    }

    // Id of the current job; 0 before the first start.
    int GetId() const { return id_; }
    bool IsCurrent(int id) const { return container_ && id == id_; }
    bool HasJob() const { return static_cast<bool>(container_); }

    // The current job's result and failure; call only with a job (HasJob) whose signal arrived.
    R& Result() { return container_->result; }
    const R& Result() const { return container_->result; }
    bool Failed() const { return container_->job.Failed(); }
    QString ErrorText() const { return container_->job.ErrorText(); }

private:
    boost::shared_ptr<Container> container_;
    int id_ = 0;
};

} // namespace System
