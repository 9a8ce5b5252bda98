#include "network/http/DownloadLimit.h"

#include "core/settings/ISettings.h"

#include <atomic>

namespace Network {

namespace {

const int kDefaultRestrictionKiB = 655360;
const int kDefaultTimeoutSeconds = 60;

std::atomic<int> g_restrictionKiB{0};   // the held number; 0 until read

} // namespace

void DownloadLimit::Load()
{
    if (g_restrictionKiB.load() != 0)
        return;
    const Core::ISettingEntryPtr entry = Core::GetSettingEntry(QStringLiteral("Network"), Core::ScopeGlobal);
    g_restrictionKiB.store(entry ? entry->GetInt(QStringLiteral("DownloadSizeRestriction"), kDefaultRestrictionKiB)
                                 : kDefaultRestrictionKiB);
}

qint64 DownloadLimit::Bytes()
{
    return static_cast<qint64>(g_restrictionKiB.load()) * 1024;
}

void DownloadLimit::Reset()
{
    g_restrictionKiB.store(0);
}

int InactivityTimeoutMs()
{
    const Core::ISettingEntryPtr entry = Core::GetSettingEntry(QStringLiteral("Network"), Core::ScopeGlobal);
    const int seconds = entry ? entry->GetInt(QStringLiteral("InactivityTimeout"), kDefaultTimeoutSeconds)
                              : kDefaultTimeoutSeconds;
    return seconds > 0 ? seconds * 1000 : 0;
}

} // namespace Network
