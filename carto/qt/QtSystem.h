#pragma once

#include "engine/io/ISystem.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Carto {

// The engine's job thread: a QThread that sleeps until a job is posted, runs it and signals
// jobDone (from the job thread) after a job that returned true, or false with a cancel request.
// Destruction ends the thread and waits for a running job to return.
class QTmeThread : public QThread
{
    Q_OBJECT
public:
    QTmeThread();
    ~QTmeThread() override;

    bool hasJob() const { return job_.load() != nullptr; }
    bool cancelJob();
    bool postJob(tme::IThread::Job job, void* argument);
    void spinLock(bool lock, int which);

signals:
    void jobDone();

protected:
    void run() override;

private:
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
};

// tme::IThread over a QTmeThread started at construction with the creating thread's priority.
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
