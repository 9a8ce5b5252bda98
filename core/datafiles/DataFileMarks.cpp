// Integrity check of city data files and the validation marks kept in the settings.
#include "core/datafiles/DataFile.h"

#include "core/settings/ISettings.h"
#include "core/settings/ISettingEntry.h"
#include "data/container/data_check_exception.h"
#include "data/container/vort_data_file.h"
#include "data/langservice/LangServiceOpFactory.h"
#include "system/logging/Logger.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace Core {

namespace {

const QString kBad = QStringLiteral("===BAD");

ISettingEntryPtr ValidatedEntry()
{
    return GetSettingEntry(QStringLiteral("DataFileLocatons/Validated"), ScopeGlobal);
}

// Answers the caller's cancel flag; ignores the progress reports.
class CancelProgress : public VortData::i_progress
{
public:
    explicit CancelProgress(const bool& cancel) : cancel_(cancel) {}
    void set_range(std::uint64_t, std::uint64_t) override {}
    void set_position(std::uint64_t) override {}
    bool is_cancelled() override { return cancel_; }

private:
    const bool& cancel_;
};

} // namespace

QString DataFile::MarkKey(const QString& path)
{
    QString key = path;
    key.replace(QLatin1Char('/'), QLatin1Char('='));
    key.replace(QLatin1Char('\\'), QLatin1Char('='));
    return key;
}

QString DataFile::MarkKeyToPath(const QString& key)
{
    QString path = key.endsWith(kBad) ? key.left(key.size() - kBad.size()) : key;
    path.replace(QLatin1Char('='), QLatin1Char('/'));
    return QDir::toNativeSeparators(path);
}

QString DataFile::FileStamp(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("-1");
    return QStringLiteral("%1:%2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
}

bool DataFile::ValidateDataFile(const QString& path, bool trustUnchecked, bool marksOnly, const bool& cancel,
                                bool remember)
{
    const QString stamp = FileStamp(path);
    if (stamp == QLatin1String("-1")) {
        InvalidateDataFile(path, false);
        return false;
    }
    const QString abs = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const ISettingEntryPtr entry = ValidatedEntry();
    if (!entry)
        return false;
    if (entry->GetString(MarkKey(abs), QStringLiteral("-1")) == stamp) {
        if (marksOnly)
            return true;
    } else if (trustUnchecked) {
        // Taken as intact, but never marked as checked.
        if (marksOnly)
            return true;
    } else if (marksOnly) {
        return false;
    } else {
        QZ_LOG(3, "ValidateDataFile", QStringLiteral("Checking data file %1").arg(abs));
        if (!CheckIntegrity(abs, cancel))
            return false;
        QZ_LOG(3, "ValidateDataFile", QStringLiteral("Data file is intact: %1").arg(abs));
        if (remember)
            MarkDataFileValidated(abs);
    }
    if (remember)
        RegisterLocation(abs);
    return true;
}

bool DataFile::CheckIntegrity(const QString& path, const bool& cancel)
{
    try {
        VortData::vort_data_file file(path.toStdWString(), true,
                                      LangService::LangServiceOpFactory::GetRussianLangServiceOp());
        file.meta();
        CancelProgress progress(cancel);
        file.ensure_data_opened(&progress);
        file.database();
        if (file.fully_verified(true))
            return true;
        QZ_LOG(1, "ValidateDataFile", QStringLiteral("Qzdat integrity check failed for ") + path);
        InvalidateDataFile(path, true);
    } catch (const VortData::data_check_exception& error) {
        QZ_LOG(1, "ValidateDataFile", QStringLiteral("%1 %2").arg(QString::fromLatin1(error.what()), path));
        InvalidateDataFile(path, error.failed);
    } catch (const std::exception& error) {
        QZ_LOG(1, "ValidateDataFile", QStringLiteral("%1 %2").arg(QString::fromLocal8Bit(error.what()), path));
        InvalidateDataFile(path, true);
    } catch (...) {
        QZ_LOG(1, "ValidateDataFile", QStringLiteral("Unknown exception dufing qzdat integrity check."));
        InvalidateDataFile(path, false);
    }
    return false;
}

void DataFile::RegisterLocation(const QString& path)
{
    const auto entry = GetSettingEntry(QStringLiteral("DataFileLocatons"), ScopeGlobal);
    if (!entry)
        return;
    const QString dir = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    const std::set<QString> known = DataFileLocations();
    std::lock_guard<std::mutex> lock(locationsMutex_);
    if (known.count(dir))
        return;
    const QStringList keys = entry->ChildKeys();
    int next = 1;
    for (const QString& key : keys)
        next = std::max(next, key.toInt() + 1);
    // A second thread may have registered the same directory meanwhile.
    for (const QString& key : keys) {
        if (entry->GetString(key) == dir)
            return;
    }
    entry->SetString(QString::number(next), dir);
    QZ_LOG(3, "ValidateDataFile", QStringLiteral("Registered data-file location %1").arg(dir));
}

void DataFile::InvalidateDataFile(const QString& path, bool markDamaged)
{
    const ISettingEntryPtr entry = ValidatedEntry();
    if (!entry)
        return;
    entry->Remove(MarkKey(path));
    if (markDamaged) {
        QZ_LOG(2, "InvalidateDataFile", QStringLiteral("Marking data file as potentially damaged: ") + path);
        entry->SetString(MarkKey(path) + kBad, FileStamp(path));
    } else if (!QFile::exists(path)) {
        entry->Remove(MarkKey(path) + kBad);
    }
}

void DataFile::MarkDataFileValidated(const QString& path)
{
    const ISettingEntryPtr entry = ValidatedEntry();
    if (!entry)
        return;
    entry->Remove(MarkKey(path) + kBad);
    entry->SetString(MarkKey(path), FileStamp(path));
}

bool DataFile::IsDataFileMarkedDamaged(const QString& path)
{
    const ISettingEntryPtr entry = ValidatedEntry();
    if (!entry)
        return false;
    const QString stamp = FileStamp(path);
    if (stamp == QLatin1String("-1")) {
        entry->Remove(MarkKey(path) + kBad);
        return false;
    }
    return entry->GetString(MarkKey(path) + kBad, QStringLiteral("-1")) == stamp;
}

void DataFile::RemoveStaleValidationMarks()
{
    const auto entry = GetSettingEntry(QStringLiteral("DataFileLocatons"), ScopeGlobal);
    if (!entry)
        return;
    for (const QString& group : entry->ChildGroups()) {
        entry->BeginGroup(group);
        for (const QString& key : entry->ChildKeys()) {
            if (!QFileInfo::exists(MarkKeyToPath(key)))
                entry->Remove(key);
        }
        entry->EndGroup();
    }
}

} // namespace Core
