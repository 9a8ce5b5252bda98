#include "location/track/JamCollector.h"

#include "core/common/IDataFile.h"
#include "core/common/IPhoneModelProvider.h"
#include "core/settings/ISettingEntry.h"
#include "core/settings/ISettings.h"
#include "location/track/HttpJamUploader.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"

#include <QMutexLocker>
#include <QPointer>

#include <algorithm>

namespace Location {

const char* const JamCollector::kDefaultHost = "jam.tuvomobile.invalid";

namespace {

const QString kGroup = QStringLiteral("Network");
constexpr std::uint32_t kMinPointSpacingSec = 3;
constexpr std::uint32_t kMaxPointAgeSec = 61;
constexpr int kSendPeriodMs = 60000;
constexpr int kDebugSendPeriodMs = 15000;
constexpr double kMovingSpeed = 10;       // m/s, as the record holds it
constexpr double kMovingAccuracy = 30;    // metres
constexpr std::int32_t kMovementEndSec = 600;

#define JAM_DEBUG(category, text)        \
    do {                                 \
        if (debug)                       \
            QZ_LOG(2, category, (text)); \
    } while (0)

} // namespace

JamCollector::JamCollector(std::shared_ptr<IJamUploader> uploader)
    : JamPacket(0, nullptr, nullptr)
    , uploader_(uploader ? std::move(uploader) : std::make_shared<HttpJamUploader>())
{
    SetApplication("tuvoMobile");
    SetPlatform("meego");
    connect(&sendTimer, &QTimer::timeout, this, &JamCollector::onSendTimeout);
}

bool JamCollector::AddPoint(const qzLocation::Data::Location& point)
{
    if (point.method != qzLocation::Data::Location::MethodSatellite || !running)
        return false;
    qzLocation::Data::Location copy = point;
    if (debug) {
        JAM_DEBUG("AddPoint", QStringLiteral("***************** JamCollector::AddPoint *****************"));
        if (!copy.speed().present || !copy.direction().present) {
            JAM_DEBUG("AddPoint", QStringLiteral("JamCollector: Faking location point speed data!"));
            qzLocation::Data::Location::Set(copy.speed(), 0);
            qzLocation::Data::Location::Set(copy.direction(), 0);
            copy.degraded = false;
        }
    }
    if (!copy.IsComplete()) {
        JAM_DEBUG("AddPoint", QStringLiteral("JamCollector: No movement data in the point, ignoring."));
        return false;
    }

    QMutexLocker lock(&mutex);
    const double speed = copy.speed().value;
    if (!moving) {
        if (copy.accuracy().value < kMovingAccuracy && speed >= kMovingSpeed) {
            moving = true;
            JAM_DEBUG("AddPoint", QStringLiteral("JamCollector: Initial movement detected."));
            lastMoveTime = copy.RecordTimeSeconds();
        }
    } else if (speed >= kMovingSpeed) {
        lastMoveTime = copy.RecordTimeSeconds();
    } else if (copy.RecordTimeSeconds() - lastMoveTime > kMovementEndSec) {
        moving = false;
        JAM_DEBUG("AddPoint", QStringLiteral("JamCollector: Auto movement switch off."));
    }

    const bool stored = Append(copy, kMinPointSpacingSec);
    if (stored && !sendTimer.isActive()) {
        sendTimer.setInterval(debug ? kDebugSendPeriodMs : kSendPeriodMs);
        QMetaObject::invokeMethod(&sendTimer, "start", Qt::QueuedConnection);
        JAM_DEBUG("AddPoint", QStringLiteral("JamCollector: Scheduling send timer start."));
        emit SignalRunState(true);
    }
    JAM_DEBUG("AddPoint", QStringLiteral("JamCollector: %1 %2")
                              .arg(stored ? QStringLiteral("Added the point.") : QStringLiteral("Did not add the point."),
                                   moving ? QStringLiteral("Initial filter passed.")
                                          : QStringLiteral("Initial filter is not passed yet.")));
    return stored;
}

void JamCollector::Start()
{
    ConfigureDeviceId();
    if (!uploader_->IsAvailable())
        return;
    if (const auto entry = Core::GetSettingEntry(kGroup, 1)) {
        debug = entry->GetBool(QStringLiteral("JamDebug"), false);
        initialFilter = entry->GetBool(QStringLiteral("JamInitialFilter"), true);
    }
    JAM_DEBUG("Start", QStringLiteral("JamCollector: Enabling debug mode!"));
    if (!initialFilter) {
        moving = true;
        QZ_LOG(2, "Start", QStringLiteral("JamCollector: Disabling initial filter."));
    }
    running = true;
    QMutexLocker lock(&mutex);
    Clear();
}

void JamCollector::Stop()
{
    running = false;
    moving = false;
    sendTimer.stop();
    {
        QMutexLocker lock(&mutex);
        Clear();
        retry_.clear();
    }
    emit SignalRunState(false);
}

void JamCollector::ConfigureDeviceId()
{
    const auto providers = ResolveList<Mobility::IPhoneModelProvider>(std::string(), 1);
    if (providers.empty()) {
        QZ_LOG(1, "ConfigureDeviceId", QStringLiteral("JamCollector: Failed to find unique device id!"));
        SetUid(nullptr);
        return;
    }
    ParseUid(providers.front()->GetDeviceHash().constData());
}

QUrl JamCollector::Url(std::uint32_t cityCode)
{
    if (host.isEmpty()) {
        host = QString::fromLatin1(kDefaultHost);
        path = QStringLiteral("/traffic-jam/");
        if (const auto entry = Core::GetSettingEntry(kGroup, 1)) {
            const QString server = entry->GetString(QStringLiteral("JamServer"), host);
            if (!server.isEmpty()) {
                host = server;
                QZ_LOG(2, "Url", QStringLiteral("JamCollector: Set server address: ") + host);
            }
            const QString serverPath = entry->GetString(QStringLiteral("JamServerPath"), path);
            if (!serverPath.isEmpty()) {
                path = serverPath;
                QZ_LOG(2, "Url", QStringLiteral("JamCollector: Set server path: ") + path);
            }
        }
    }
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setAuthority(host, QUrl::StrictMode);   // a host name, optionally with ":port"
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) {
        QZ_LOG(1, "Url", QStringLiteral("JamCollector: Bad server address: ") + host);
        url = QUrl();
        url.setScheme(QStringLiteral("http"));
        url.setHost(QString::fromLatin1(kDefaultHost));
    }
    QString fullPath = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    url.setPath(fullPath + QString::number(cityCode), QUrl::DecodedMode);
    return url;
}

void JamCollector::onSendTimeout()
{
    QMutexLocker lock(&mutex);
    if (points.empty() && retry_.empty())
        return;
    if (!uploader_->IsAvailable() || !uploader_->IsConnectionAllowed()) {
        JAM_DEBUG("onSendTimeout",
                  QStringLiteral("JamCollector: Not sending collected points because auto usage of network is not enabled."));
        Clear();
        retry_.clear();
        return;
    }
    if (!moving) {
        JAM_DEBUG("onSendTimeout",
                  QStringLiteral("JamCollector: Not sending collected points because no initial movement detected."));
        Clear();
        return;
    }
    city = 0;
    if (const auto dataFile = Resolve<Core::IDataFile>()) {
        const std::vector<std::uint32_t>* codes = dataFile->GetCsetList();
        if (codes && !codes->empty())
            city = codes->front();
    }
    RemoveOlderThan(kMaxPointAgeSec);
    // The points of failed uploads go first, in their order, then the fresh ones.
    std::vector<qzLocation::Data::Location> batch = std::move(retry_);
    retry_.clear();
    batch.insert(batch.end(), points.begin(), points.end());
    Clear();
    if (batch.empty())
        return;
    points.swap(batch);
    const QByteArray text = ToText();
    points.swap(batch);
    JAM_DEBUG("onSendTimeout", QStringLiteral("JamCollector: package: ") + QString::fromLatin1(text));
    const QUrl url = Url(city);
    // Unlocked while the client runs: it may report the outcome before Post returns.
    lock.unlock();
    auto sent = std::make_shared<std::vector<qzLocation::Data::Location>>(batch);
    const bool posted = uploader_->Post(url, System::UIString("JamCollector", "Send speed data"), text,
                                        [self = QPointer<JamCollector>(this), sent](bool ok, int code, int error) {
                                            if (self)
                                                self->OnUploadFinished(std::move(*sent), ok, code, error);
                                        });
    if (!posted) {
        lock.relock();
        KeepForRetry(std::move(batch));
    }
}

void JamCollector::OnUploadFinished(std::vector<qzLocation::Data::Location> sent, bool ok, int code, int error)
{
    JAM_DEBUG("OnRequestFinished",
              QStringLiteral("JamCollector: Request finished: code=%1, error=%2").arg(code).arg(error));
    if (ok)
        return;
    QMutexLocker lock(&mutex);
    if (running)
        KeepForRetry(std::move(sent));
}

void JamCollector::KeepForRetry(std::vector<qzLocation::Data::Location> failed)
{
    failed.insert(failed.end(), retry_.begin(), retry_.end());
    std::stable_sort(failed.begin(), failed.end(), [](const auto& a, const auto& b) {
        return a.fixTime().value < b.fixTime().value;
    });
    retry_ = std::move(failed);
    if (retry_.size() > kMaxRetryPoints)
        retry_.erase(retry_.begin(), retry_.begin() + static_cast<long>(retry_.size() - kMaxRetryPoints));
}

} // namespace Location
