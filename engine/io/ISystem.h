#pragma once

#include "engine/io/IInterface.h"

namespace tme {

// A worker thread of the engine with a single job slot. A job is a function of one argument
// that returns true when its work is complete; only one job is held at a time.
class IThread : public IInterface
{
public:
    using Job = bool (*)(void*);

    // True from a successful postJob until the job has returned.
    virtual bool hasJob() const = 0;
    // Asks for the job's end to be reported even when it returns false; false without a job.
    // The running job is not interrupted.
    virtual bool cancelJob() = 0;
    // Hands the job to the thread; false while a job is held or when the thread cannot run it.
    virtual bool postJob(Job job, void* argument) = 0;
    virtual void sleep(unsigned long microseconds) = 0;
    virtual void terminate() = 0;
    // Gives up the calling thread's time slice.
    virtual void yield() = 0;
    // Busy-wait lock number `which` (1 or 2; other numbers do nothing): `lock` true takes it,
    // false releases it.
    virtual void spinLock(bool lock, int which) = 0;
};

// The system services through which the engine gets its threads.
class ISystem
{
public:
    virtual ~ISystem() = default;
    // A new started thread, uncounted: the caller takes it into an intrusive pointer.
    virtual IThread* createThread() = 0;
};

} // namespace tme
