#pragma once

#include "system/jobs/Job.h"

#include <QObject>

#include <vector>

namespace TestJobs {

// An owner in the shape the system's components use: one job wrapper, a finished slot that
// ignores superseded jobs, and a signal the tests wait on.
class JobOwner : public QObject
{
    Q_OBJECT

public:
    using Wrapper = System::ThreadJobImpl<System::JobImplQt, int>;

    int Start(Wrapper::Worker worker) { return jobs.Start(std::move(worker), this, SLOT(OnJobFinished(int))); }

    int Seen() const { return static_cast<int>(handled.size() + ignored.size()); }

    Wrapper jobs;
    std::vector<int> handled;  // ids accepted, in order
    std::vector<int> ignored;  // ids of superseded jobs
    std::vector<int> results;  // the result read for each accepted id

public slots:
    void OnJobFinished(int id)
    {
        if (!jobs.IsCurrent(id)) {
            ignored.push_back(id);
        } else {
            handled.push_back(id);
            results.push_back(jobs.Result());
        }
        emit SignalSeen(id);
    }

signals:
    void SignalSeen(int id);
};

} // namespace TestJobs
