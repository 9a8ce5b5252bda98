#pragma once

#include "engine/io/ISystem.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace Carto {

// The engine's job thread: a thread that sleeps until a job is posted, runs it and signals
// jobDone (from the job thread) after a job that returned true, or false with a cancel request.
// Its hand-offs are the standard library's. Destruction ends the thread and waits for a running
// job to return.
class QTmeThread : public QObject
{
    Q_OBJECT
public:
    QTmeThread();
    ~QTmeThread() override;

    // Starts the thread once; false when it could not be started.
    bool start();
    // Asks the thread to end once its job has returned; it takes no further job.
    void end();

    bool hasJob() const { return job_.load() != nullptr; }
    bool cancelJob();
    bool postJob(tme::IThread::Job job, void* argument);
    void spinLock(bool lock, int which);

signals:
    void jobDone();

private:
    void run();

    std::atomic<tme::IThread::Job> job_{nullptr}; // written under mutex_, read anywhere
    void* argument_ = nullptr;                     // guarded: mutex_
    bool cancelRequest_ = false;                   // guarded: mutex_
    bool ready_ = false;                           // guarded: mutex_; run is waiting for jobs
    bool ended_ = false;                           // guarded: mutex_; run has returned or never will
    bool quit_ = false;                            // guarded: mutex_
    bool pending_ = false;                         // guarded: mutex_; posted, not yet taken
    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<std::int32_t> lockWords_[2] = {{0}, {0}}; // guarded: atomic
    std::thread thread_; // started and joined by the owning thread only
};

// tme::IThread over a QTmeThread started at construction with the creating thread's priority.
// terminate() does not kill the thread (that would leave its locks and memory behind): the thread
// ends once its job returns.
class CTmeThread : public tme::IThread
{
public:
    CTmeThread();

    bool hasJob() const override { return thread_.hasJob(); }
    bool cancelJob() override { return thread_.cancelJob(); }
    bool postJob(Job job, void* argument) override { return thread_.postJob(job, argument); }
    void sleep(unsigned long microseconds) override;
    void terminate() override;
    void yield() override;
    void spinLock(bool lock, int which) override { thread_.spinLock(lock, which); }
    // Connects the thread's jobDone() to a slot given in the toolkit's string form.
    virtual bool connectJobDone(const QObject* receiver, const char* member);

private:
    QTmeThread thread_;
};

// The engine's system services over Qt threads.
class QtSystem : public tme::ISystem
{
public:
    tme::IThread* createThread() override;
};

} // namespace Carto
