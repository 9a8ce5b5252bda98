#pragma once

#include <QAtomicInt>
#include <QRunnable>

#include <boost/shared_ptr.hpp>

namespace System {

class ASyncLoader;

// The worker of an ASyncLoader on the global thread pool. Keeps the loader alive until the
// pool deletes it after `run`. Stop may be called from any thread.
class ASyncLoaderRunnable : public QRunnable
{
public:
    ASyncLoaderRunnable(ASyncLoader* loader, const boost::shared_ptr<ASyncLoader>& keepAlive);

    void run() override;
    void Stop() { stop_.storeRelease(1); }
    bool IsStopped() const { return stop_.loadAcquire() != 0; }

private:
    QAtomicInt stop_;
    ASyncLoader* loader_;
    boost::shared_ptr<ASyncLoader> keep_alive_;
};

} // namespace System
