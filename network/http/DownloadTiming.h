#pragma once

#include <QtGlobal>

namespace Network {

// Elapsed and remaining seconds of one download from its progress reports. Times are
// milliseconds of a monotonic clock the caller reads. The rate is re-sampled when the last
// sample is more than 2 s old (or still 0), as bytes per second over the real time since the
// previous sample.
class DownloadTiming
{
public:
    struct Estimate
    {
        qint64 elapsed;     // whole seconds since the first report
        qint64 remaining;   // whole seconds left at the current rate; -1 when unknown
    };

    Estimate Update(qint64 received, qint64 total, qint64 nowMs);
    double Rate() const { return rate_; }

private:
    bool started_ = false;
    qint64 startMs_ = 0;
    bool sampled_ = false;
    qint64 sampleMs_ = 0;
    qint64 sampleBytes_ = 0;
    double rate_ = 0;
};

} // namespace Network
