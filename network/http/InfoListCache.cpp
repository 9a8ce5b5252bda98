#include "network/http/InfoListCache.h"

#include "core/settings/ISettings.h"
#include "network/http/IHttpResponseHeader.h"
#include "network/http/IHttpResult.h"
#include "system/registry/Resolve.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace Network {

namespace {

const qint64 kRecentMs = 900000;          // 15 minutes
const qint64 kRevalidateMs = 604799999;   // one millisecond less than seven days

Core::ISettingEntryPtr Entry()
{
    return Core::GetSettingEntry(QStringLiteral("Network"), Core::ScopeGlobal);
}

const QString kKey = QStringLiteral("KeyInfoListHash");

} // namespace

InfoListCache::InfoListCache(Clock clock)
    : clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); }))
{
    Load();
}

void InfoListCache::Load()
{
    entityTag_.clear();
    const Core::ISettingEntryPtr entry = Entry();
    const QString record = entry ? entry->GetString(kKey, QString()) : QString();
    const QStringList parts = record.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return;
    size_ = parts[0].toLongLong();
    storedAt_ = confirmedAt_ = parts[1].toLongLong();
    entityTag_ = parts[2];
    flag_ = parts[3].toInt();
}

void InfoListCache::Save()
{
    if (size_ <= 0 || entityTag_.isEmpty()) {
        Clear();
        return;
    }
    if (const Core::ISettingEntryPtr entry = Entry())
        entry->SetString(kKey, QStringLiteral("%1;%2;%3;%4").arg(size_).arg(storedAt_).arg(entityTag_).arg(flag_));
}

void InfoListCache::Clear()
{
    if (const Core::ISettingEntryPtr entry = Entry())
        entry->Remove(kKey);
    size_ = 0;
    entityTag_.clear();
}

QString InfoListCache::FilePath() const
{
    const boost::shared_ptr<Core::ISettings> settings = Resolve<Core::ISettings>();
    return settings ? settings->HomeDir() + QStringLiteral("/ilist.xml") : QString();
}

bool InfoListCache::HasData() const
{
    const QFileInfo file(FilePath());
    return !FilePath().isEmpty() && file.exists() && file.size() == size_;
}

QByteArray InfoListCache::ReadData() const
{
    if (!HasData())
        return QByteArray();
    QFile file(FilePath());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = file.readAll();
    return bytes.size() == size_ ? bytes : QByteArray();
}

bool InfoListCache::IsRecentlyChecked() const
{
    return clock_() - confirmedAt_ <= kRecentMs && HasData();
}

bool InfoListCache::CanRevalidate() const
{
    return clock_() - storedAt_ <= kRevalidateMs && flag_ == 0 && !entityTag_.isEmpty() && HasData();
}

void InfoListCache::PrepareResult(const HttpResultPtr& result)
{
    if (!result)
        return;
    const int status = result->GetHeader() ? result->GetHeader()->StatusCode() : 0;
    if (status == 200)
        return;
    if (status == 304 && result->GetError() == NoError) {
        const QByteArray stored = ReadData();
        if (stored.size() == size_ && size_ > 0) {
            confirmedAt_ = clock_();
            if (const QByteArrayPtr body = result->GetData())
                *body = stored;
            return;
        }
    }
    Clear();
    if (!FilePath().isEmpty())
        QFile::remove(FilePath());
}

bool InfoListCache::WriteFile(const QByteArray& body) const
{
    const QString path = FilePath();
    if (path.isEmpty())
        return false;
    const QString temporary = path + QStringLiteral(".new");
    QFile file(temporary);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(body) == body.size()
        && file.flush();
    file.close();
    written = written && QFileInfo(temporary).size() == body.size();
    // One rename replaces the old list, so a reader sees the old file or the new one whole.
    if (!written || std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

void InfoListCache::StoreResult(const HttpResultPtr& result)
{
    if (!result || result->GetError() != NoError || !result->GetHeader() || result->GetHeader()->StatusCode() != 200)
        return;
    const QByteArrayPtr body = result->GetData();
    const qint64 length = body ? body->size() : 0;
    const QString tag = result->GetHeader()->Value(QStringLiteral("ETag"));
    if (tag.isEmpty() || length <= 0 || !WriteFile(*body)) {
        Clear();
        return;
    }
    size_ = length;
    entityTag_ = tag;
    storedAt_ = clock_();
    flag_ = 0;
    confirmedAt_ = storedAt_;
    Save();
}

} // namespace Network
