#pragma once

#include "network/http/HttpTypes.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace Network {

// The last complete package info list of the update server: the file "ilist.xml" in the
// settings component's data directory, with the record "Network"/"KeyInfoListHash"
// ("size;stored at;entity tag;flag"). It tells a list confirmed within 15 minutes, a list
// that may be revalidated with its entity tag (younger than seven days), and serves the
// stored list when the server answers 304. The file is replaced atomically and only recorded
// when written whole. Used by the update service on the GUI thread; takes no lock.
class InfoListCache
{
public:
    // Milliseconds since 1970-01-01 UTC.
    using Clock = std::function<qint64()>;

    // Loads the record; `clock` defaults to the system time.
    explicit InfoListCache(Clock clock = Clock());
    virtual ~InfoListCache() = default;

    void Load();
    void Save();
    void Clear();
    QString FilePath() const;
    bool HasData() const;
    QByteArray ReadData() const;
    bool IsRecentlyChecked() const;
    bool CanRevalidate() const;
    QString GetEntityTag() const { return entityTag_; }
    qint64 Size() const { return size_; }

    // Before the answer is parsed: a 304 without error code confirms the stored list and puts
    // it in the result's body; any answer other than 200 empties the cache.
    void PrepareResult(const HttpResultPtr& result);
    // After the answer was parsed: a 200 with a body and an entity tag becomes the stored list.
    void StoreResult(const HttpResultPtr& result);

private:
    bool WriteFile(const QByteArray& body) const;

    Clock clock_;
    qint64 storedAt_ = 0;
    qint64 confirmedAt_ = 0;
    qint64 size_ = 0;
    int flag_ = 0;
    QString entityTag_;
};

} // namespace Network
