#include "system/jobs/Job.h"

#include "system/logging/Logger.h"

#include <QThreadPool>

#include <exception>
#include <new>

namespace System {

QAtomicInt JobImplQt::nextId_(1);

JobImplQt::JobImplQt(QObject* receiver, const char* slot)
    : QObject(nullptr)
    , id_(nextId_.fetchAndAddOrdered(1))
{
    setAutoDelete(false);
    if (receiver && slot)
        connect(this, SIGNAL(SignalFinished(int)), receiver, slot, Qt::QueuedConnection);
}

JobImplQt::~JobImplQt() = default;

void JobImplQt::Setup(const boost::shared_ptr<ContainerStub>& container, Worker worker)
{
    container_ = container;
    worker_.swap(worker);
}

void JobImplQt::Start() { QThreadPool::globalInstance()->start(this, 0); }

void JobImplQt::Cancel() { __atomic_store_n(&cancel_, true, __ATOMIC_RELAXED); }

bool JobImplQt::IsCancelled() const { return __atomic_load_n(&cancel_, __ATOMIC_RELAXED); }

void JobImplQt::ResetIdsForTesting(int next) { nextId_.storeRelease(next); }

void JobImplQt::Fail(const QString& error)
{
    failed_ = true;
    error_ = error;
    emit SignalFinished(id_);
}

void JobImplQt::run()
{
    if (!IsCancelled()) {
        try {
            if (!worker_)
                throw boost::bad_function_call();
            if (worker_(id_, cancel_))
                emit SignalFinished(id_);
        } catch (const std::bad_alloc&) {
            {
                QMutexLocker lock(&g_LoggerMutex);
                Logger::Instance().WriteRaw("JobImplQt::run \"std::bad_alloc\"");
            }
            Fail(QStringLiteral("std::bad_alloc"));
        } catch (const std::exception& e) {
            const QString text = QString::fromUtf8(e.what());
            QZ_LOG(1, "run", QStringLiteral("JobImplQt::run exception: %1").arg(text));
            Fail(text);
        } catch (...) {
            QZ_LOG(1, "run", QStringLiteral("JobImplQt::run unexpected exception"));
            Fail(QStringLiteral("unexpected exception"));
        }
    }
    // Last act: this may destroy the container and with it this job.
    boost::shared_ptr<ContainerStub> container;
    container.swap(container_);
}

} // namespace System
