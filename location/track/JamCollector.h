#pragma once

#include "location/track/IJamUploader.h"
#include "location/track/JamPacket.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <vector>

namespace Location {

// Collects the satellite fixes of a moving phone (complete fixes at least 3 s apart) and sends
// the recent ones every 60 s (15 s in debug mode) to the traffic collection server, once the
// phone was seen moving (10 m/s or more with an accuracy below 30 m) and only while automatic
// network use is allowed. Points that failed to upload are kept and sent with the next upload.
// Owned by the GPS location service, which starts and stops it and offers it every fix. GUI
// thread; the packet and the movement state are guarded by `mutex`.
class JamCollector : public QObject, public qzLocation::Data::JamPacket
{
    Q_OBJECT
public:
    // Uploads through the HTTP client unless a test hands in its own uploader.
    explicit JamCollector(std::shared_ptr<IJamUploader> uploader = {});

    // Offers one fix; answers whether the packet stored it.
    virtual bool AddPoint(const qzLocation::Data::Location& point);

    // The upload address of a city: "http://", the server host and path, the city code.
    QUrl Url(std::uint32_t cityCode);
    void ConfigureDeviceId();

    bool IsRunning() const { return running; }
    bool IsMoving() const { return moving; }
    bool IsSendTimerActive() const { return sendTimer.isActive(); }
    int SendInterval() const { return sendTimer.interval(); }
    // Points of failed uploads waiting for the next one.
    std::size_t PendingRetryCount() const { return retry_.size(); }

    // The host used when the setting "JamServer" names none.
    static const char* const kDefaultHost;
    // At most this many points of failed uploads are kept (an hour of fixes 3 s apart).
    static constexpr std::size_t kMaxRetryPoints = 1200;

signals:
    void SignalRunState(bool running);

public slots:
    void Start();
    void Stop();
    void onSendTimeout();

private:
    void OnUploadFinished(std::vector<qzLocation::Data::Location> sent, bool ok, int code, int error);
    void KeepForRetry(std::vector<qzLocation::Data::Location> points);

    QTimer sendTimer;
    QMutex mutex;   // guards the packet, the movement state and retry_
    bool running = false;
    bool debug = false;
    bool initialFilter = true;
    bool moving = false;
    QString host;
    QString path;
    std::int32_t lastMoveTime = 0;

    std::shared_ptr<IJamUploader> uploader_;
    std::vector<qzLocation::Data::Location> retry_;   // failed uploads' points, oldest first
};

} // namespace Location
