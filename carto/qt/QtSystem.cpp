#include "carto/qt/QtSystem.h"

#include <chrono>
#include <system_error>

namespace Carto {

QTmeThread::QTmeThread() = default;

QTmeThread::~QTmeThread()
{
    end();
    if (thread_.joinable())
        thread_.join();
}

bool QTmeThread::start()
{
    if (thread_.joinable())
        return true;
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
        return false;
    }
    return true;
}

void QTmeThread::end()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
}

bool QTmeThread::cancelJob()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!job_.load())
        return false;
    cancelRequest_ = true;
    return true;
}

bool QTmeThread::postJob(tme::IThread::Job job, void* argument)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (job_.load() || ended_ || quit_ || !job)
        return false;
    // A thread that was never started would never become ready: refuse instead of waiting.
    if (!ready_ && !thread_.joinable())
        return false;
    wake_.wait(lock, [this] { return ready_ || ended_; });
    if (ended_)
        return false;
    cancelRequest_ = false;
    argument_ = argument;
    job_.store(job);
    pending_ = true;
    lock.unlock();
    wake_.notify_all();
    return true;
}

void QTmeThread::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    ready_ = true;
    wake_.notify_all();
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || quit_; });
        if (!pending_)
            break;
        pending_ = false;
        const tme::IThread::Job job = job_.load();
        void* const argument = argument_;
        lock.unlock();
        const bool complete = job(argument);
        lock.lock();
        const bool report = complete || cancelRequest_;
        cancelRequest_ = false;
        job_.store(nullptr);
        if (report) {
            lock.unlock();
            emit jobDone();
            lock.lock();
        }
    }
    ended_ = true;
}

void QTmeThread::spinLock(bool lock, int which)
{
    if (which != 1 && which != 2)
        return;
    std::atomic<std::int32_t>& word = lockWords_[which - 1];
    if (lock) {
        std::int32_t expected = 0;
        while (!word.compare_exchange_weak(expected, 1, std::memory_order_acquire)) {
            expected = 0;
            std::this_thread::yield();
        }
    } else {
        std::int32_t expected = 1;
        word.compare_exchange_strong(expected, 0, std::memory_order_release);
    }
}

CTmeThread::CTmeThread()
{
    thread_.start();
}

void CTmeThread::sleep(unsigned long microseconds)
{
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

void CTmeThread::terminate()
{
    thread_.end();
}

void CTmeThread::yield()
{
    std::this_thread::yield();
}

bool CTmeThread::connectJobDone(const QObject* receiver, const char* member)
{
    return bool(QObject::connect(&thread_, SIGNAL(jobDone()), receiver, member, Qt::AutoConnection));
}

tme::IThread* QtSystem::createThread()
{
    return new CTmeThread();
}

} // namespace Carto
