#include "network/http/DownloadTiming.h"

#include <cstdlib>

namespace Network {

DownloadTiming::Estimate DownloadTiming::Update(qint64 received, qint64 total, qint64 nowMs)
{
    if (!started_) {
        started_ = true;
        startMs_ = nowMs;
    }
    const qint64 elapsed = std::llabs(nowMs - startMs_) / 1000;
    if (elapsed != 0 && total != 0 && (!sampled_ || nowMs - sampleMs_ > 2000 || rate_ == 0)) {
        // The interval is the real one since the previous sample (or the start).
        const qint64 since = sampled_ ? sampleMs_ : startMs_;
        const qint64 interval = nowMs - since;
        if (interval > 0)
            rate_ = static_cast<double>(received - sampleBytes_) * 1000.0 / static_cast<double>(interval);
        sampleBytes_ = received;
        sampleMs_ = nowMs;
        sampled_ = true;
    }
    const qint64 remaining = rate_ == 0 ? -1 : static_cast<qint64>(static_cast<double>(total - received) / rate_);
    return {elapsed, remaining};
}

} // namespace Network
