#pragma once

#include <QtGlobal>

namespace Network {

// The download size restriction: one process-wide number of KiB, the setting
// "Network"/"DownloadSizeRestriction" (default 655360, 640 MiB). It is read while the held
// number is 0, so a stored 0 is read again each time. Any thread.
class DownloadLimit
{
public:
    // Reads the setting when the held number is 0.
    static void Load();
    // The restriction in bytes (the held number times 1024).
    static qint64 Bytes();
    // Whether `size` bytes pass: at most the restriction.
    static bool Passes(qint64 size) { return size <= Bytes(); }
    // Forgets the held number, so the next Load reads the setting again.
    static void Reset();
};

// The inactivity time-out of a transfer, the setting "Network"/"InactivityTimeout" in seconds
// (default 60; 0 or less turns it off). Read anew for every transfer. Any thread.
int InactivityTimeoutMs();

} // namespace Network
