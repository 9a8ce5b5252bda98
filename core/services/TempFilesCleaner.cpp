#include "core/services/TempFilesCleaner.h"

#include "core/settings/ISettingEntry.h"
#include "core/settings/ISettings.h"
#include "core/common/IDeviceManager.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <boost/make_shared.hpp>

namespace Core {

const char* const TempFilesCleaner::c_keyFuseTimeSeconds = "FuseTimeSeconds";
const int TempFilesCleaner::c_defFuseTimeSeconds = 30;
const char* const TempFilesCleaner::c_keyMaxFileLifeTimeSeconds = "MaxFileLifeTimeSeconds";
const int TempFilesCleaner::c_defMaxFileLifeTimeSeconds = 2592000;

TempFilesCleaner::TempFilesCleaner()
    : System::QZComponentBase("TempFilesCleaner"), stop_(boost::make_shared<std::atomic<bool>>(false)),
      clock_([] { return QDateTime::currentDateTime(); })
{
    connect(this, SIGNAL(SignalTryConnect()), this, SLOT(OnTryConnect()), Qt::QueuedConnection);
}

TempFilesCleaner::~TempFilesCleaner()
{
    stop_->store(true);
    job_.Cancel();
}

void TempFilesCleaner::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<ITempFilesCleaner>(this);
    emit SignalTryConnect();
}

namespace {

// An integer setting: the default when it is missing; `fallbackForBad` when it is present but
// not a number.
int ReadSeconds(const boost::shared_ptr<ISettingEntry>& entry, const char* key, int def, int fallbackForBad)
{
    if (!entry)
        return def;
    bool found = false;
    const QVariant value = entry->Value(QString::fromLatin1(key), QVariant(), &found);
    if (!found)
        return def;
    bool ok = false;
    const int seconds = value.toInt(&ok);
    return ok ? seconds : fallbackForBad;
}

} // namespace

void TempFilesCleaner::Initialize()
{
    const boost::shared_ptr<ISettingEntry> entry = GetSettingEntry(QString::fromStdString(GetName()), 1);
    // A life time that does not read as a number, or a negative one, would make every file
    // old at once: the default stands instead.
    maxFileLifeTimeSeconds_ =
        ReadSeconds(entry, c_keyMaxFileLifeTimeSeconds, c_defMaxFileLifeTimeSeconds, c_defMaxFileLifeTimeSeconds);
    if (maxFileLifeTimeSeconds_ < 0)
        maxFileLifeTimeSeconds_ = c_defMaxFileLifeTimeSeconds;
    fuseTimeSeconds_ = ReadSeconds(entry, c_keyFuseTimeSeconds, c_defFuseTimeSeconds, 0);
    timer_.setSingleShot(true);
    connect(&timer_, SIGNAL(timeout()), this, SLOT(OnClean()), Qt::QueuedConnection);
    initialised_ = true;
}

bool TempFilesCleaner::AddCleanMask(const QString& dir, const QString& mask, int lifeTimeSeconds)
{
    auto entry = std::find_if(dirs_.begin(), dirs_.end(), [&](const CleanDirInfo& info) { return info.dir == dir; });
    if (entry == dirs_.end()) {
        dirs_.prepend(CleanDirInfo{dir, {}});
        entry = dirs_.begin();
    }
    CleanMaskInfo info{mask, QRegExp(mask, Qt::CaseSensitive, QRegExp::Wildcard), lifeTimeSeconds};
    if (!info.regExp.isValid())
        return false;
    for (const CleanMaskInfo& existing : entry->masks) {
        if (existing.mask == mask)
            return false;
    }
    entry->masks.prepend(info);
    return true;
}

void TempFilesCleaner::OnClean()
{
    if (running_)
        return;
    stop_ = boost::make_shared<std::atomic<bool>>(false);
    const boost::shared_ptr<std::atomic<bool>> stop = stop_;
    const QList<CleanDirInfo> dirs = dirs_;
    const Clock clock = clock_;
    job_.Start(
        [dirs, clock, stop](int id, const bool& cancel, boost::shared_ptr<CleanResult>& result) {
            QList<CleanDirInfo> own = dirs;   // implicitly shared: no deep copy
            return CleanWorker(id, cancel, result, own, clock, *stop);
        },
        this, SLOT(OnCleanFinished(int)));
    running_ = true;
}

void TempFilesCleaner::StopRunningJob()
{
    if (running_)
        stop_->store(true);
}

void TempFilesCleaner::OnAppActivate(bool active)
{
    if (!initialised_)
        return;
    if (active) {
        timer_.stop();
        StopRunningJob();
    } else {
        timer_.start(fuseTimeSeconds_ * 1000);
    }
}

void TempFilesCleaner::OnTryConnect()
{
    System::Subscribe<Mobility::IDeviceManager>(SIGNAL(SignalActivate(bool)), this, SLOT(OnAppActivate(bool)));
    const auto cleaners = ResolveList<ITempFilesCleaner>();
    const auto settings = ResolveList<ISettings>();
    if (cleaners.empty() || settings.empty())
        return;
    const QString temp = settings.front()->TempDir();
    cleaners.front()->AddCleanMask(temp, QStringLiteral("*.*tmp"), maxFileLifeTimeSeconds_);
    cleaners.front()->AddCleanMask(temp, QStringLiteral("*.*TMP"), maxFileLifeTimeSeconds_);
}

void TempFilesCleaner::OnCleanFinished(int)
{
    running_ = false;
    emit SignalCleaned();
}

bool TempFilesCleaner::CleanWorker(int, const bool& cancel, boost::shared_ptr<CleanResult>&, QList<CleanDirInfo>& dirs,
                                   const Clock& now, const std::atomic<bool>& stop)
{
    const auto stopped = [&] { return __atomic_load_n(&cancel, __ATOMIC_RELAXED) || stop.load(); };
    if (dirs.isEmpty() || stopped())
        return true;
    for (const CleanDirInfo& dir : dirs) {
        const QFileInfoList entries = QDir(dir.dir).entryInfoList(QDir::Files, QDir::NoSort);
        const QDateTime current = now();
        for (const QFileInfo& entry : entries) {
            if (stopped())
                return true;
            if (!entry.isFile())
                continue;
            const QString name = entry.fileName();
            // The birth time where the file system keeps one, else the last status change.
            const QDateTime created = entry.birthTime().isValid() ? entry.birthTime() : entry.metadataChangeTime();
            const QDateTime modified = entry.lastModified();
            for (const CleanMaskInfo& mask : dir.masks) {
                if (stopped())
                    return true;
                if (!mask.regExp.exactMatch(name))
                    continue;
                if (current >= created.addSecs(mask.lifeTimeSeconds) && current >= modified.addSecs(mask.lifeTimeSeconds)) {
                    QFile::remove(entry.absoluteFilePath());
                    break;
                }
            }
        }
    }
    return true;
}

} // namespace Core
