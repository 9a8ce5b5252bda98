#pragma once

#include "system/jobs/Job.h"
#include "system/registry/QZComponentBase.h"

#include <QDateTime>
#include <QList>
#include <QRegExp>
#include <QString>
#include <QTimer>

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <functional>

namespace Core {

// Deletes old files from registered directories while the application is in the background.
class ITempFilesCleaner
{
public:
    virtual ~ITempFilesCleaner() = default;
    // Registers a wildcard pattern (case-sensitive) with a minimum age for `dir` (compared as
    // text). False for an invalid pattern or one the directory already has (its age stays).
    virtual bool AddCleanMask(const QString& dir, const QString& mask, int lifeTimeSeconds) = 0;
    // Starts a cleaning unless one runs.
    virtual void OnClean() = 0;
};

struct CleanMaskInfo
{
    QString mask;
    QRegExp regExp;
    int lifeTimeSeconds = 0;
};

struct CleanDirInfo
{
    QString dir;
    QList<CleanMaskInfo> masks;   // the last registered first
};

// The cleaner component "TempFilesCleaner": registers the temporary directory with "*.*tmp" and
// "*.*TMP" and the setting "MaxFileLifeTimeSeconds"; cleaning starts "FuseTimeSeconds" after the
// application goes to the background, as one pool job, and stops when it comes back. A file is
// old when both its creation and its last modification lie at least the pattern's age in the
// past, so a file still being written (a download in progress) is never deleted. GUI thread;
// only the worker runs on a pool thread, on its own copy of the directory list.
class TempFilesCleaner : public System::QZComponentBase, public ITempFilesCleaner
{
    Q_OBJECT

public:
    struct CleanResult
    {
    };
    using Clock = std::function<QDateTime()>;

    static const char* const c_keyFuseTimeSeconds;          // "FuseTimeSeconds"
    static const int c_defFuseTimeSeconds;                   // 30
    static const char* const c_keyMaxFileLifeTimeSeconds;   // "MaxFileLifeTimeSeconds"
    static const int c_defMaxFileLifeTimeSeconds;            // 2592000

    TempFilesCleaner();
    ~TempFilesCleaner() override;

    void Initialize() override;
    void Register() override;

    bool AddCleanMask(const QString& dir, const QString& mask, int lifeTimeSeconds) override;

    // The pool job's work: deletes, directory by directory, the files whose names match a
    // pattern and that are old enough by `now`; stops as soon as `cancel` or `stop` is set.
    // Always true.
    static bool CleanWorker(int jobId, const bool& cancel, boost::shared_ptr<CleanResult>& result,
                            QList<CleanDirInfo>& dirs, const Clock& now, const std::atomic<bool>& stop);

    // Test support: the clock that decides file ages.
    void SetClockForTesting(Clock clock) { clock_ = std::move(clock); }
    bool IsRunning() const { return running_; }
    bool IsTimerActive() const { return timer_.isActive(); }
    int FuseTimeSeconds() const { return fuseTimeSeconds_; }
    int MaxFileLifeTimeSeconds() const { return maxFileLifeTimeSeconds_; }
    const QList<CleanDirInfo>& Dirs() const { return dirs_; }

signals:
    void SignalTryConnect();
    // Emitted when a cleaning job has ended (test support and observers).
    void SignalCleaned();

public slots:
    void OnClean() override;
    void OnAppActivate(bool active);
    void OnTryConnect();
    void OnCleanFinished(int jobId);

private:
    using Job = System::ThreadJobImpl<System::JobImplQt, boost::shared_ptr<CleanResult>>;

    void StopRunningJob();

    bool initialised_ = false;
    QTimer timer_;
    int fuseTimeSeconds_ = c_defFuseTimeSeconds;
    int maxFileLifeTimeSeconds_ = c_defMaxFileLifeTimeSeconds;
    QList<CleanDirInfo> dirs_;
    bool running_ = false;
    Job job_;
    // The running job's own stop flag. The job's cancel flag is never set while the job waits
    // in the pool, since a job cancelled before it starts reports no end and the running mark
    // would never clear.
    boost::shared_ptr<std::atomic<bool>> stop_;
    Clock clock_;
};

} // namespace Core
