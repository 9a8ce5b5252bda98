#include "core/datafiles/DataFile.h"

#include "core/datafiles/DataFilesValidator.h"
#include "core/settings/ISettings.h"
#include "core/settings/ISettingEntry.h"
#include "data/container/vort_data_file.h"
#include "data/langservice/LangServiceOpFactory.h"
#include "system/registry/ComponentRegistry.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <stdexcept>

namespace Core {

namespace {

std::mutex g_removedHookMutex;                         // guards g_removedHook
std::function<void(const QString&)> g_removedHook;

QString NativeAbsolute(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString Wide(const std::wstring& text)
{
    return QString::fromStdWString(text);
}

// Rejects an opened file whose status is not 1; caught inside OpenDataFile.
class UnsupportedFile : public std::runtime_error
{
public:
    UnsupportedFile() : std::runtime_error("Unsupported file") {}
};

// Whether `path` lies inside `dir` (both canonical).
bool IsInside(const QString& path, const QString& dir)
{
    if (dir.isEmpty())
        return false;
    const QString prefix = dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
    return path.startsWith(prefix);
}

} // namespace

void SetDataFileRemovedHook(std::function<void(const QString& path)> hook)
{
    std::lock_guard<std::mutex> lock(g_removedHookMutex);
    g_removedHook = std::move(hook);
}

bool IDataFileList::FileInfo::PkgSort(const FileInfo& a, const FileInfo& b)
{
    if (PackageVersion::Equal(a.package, b.package))
        return a.name < b.name;
    return PackageVersion::Less(b.package, a.package);
}

DataFile::DataFile() : QZComponentBase("datafile")
{
    connect(&queryCaches_.Timer(), &QTimer::timeout, this, &DataFile::OnCacheTimeoutSlot);
}

DataFile::~DataFile() = default;

void DataFile::Initialize()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &DataFile::OnQuit);
}

void DataFile::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<IDataFile>(this);
    System::ComponentPrivate::RegisterInterface<IDataFileList>(this);
}

void DataFile::OnQuit()
{
    CloseDataFile();
}

std::set<QString> DataFile::DataFileLocations()
{
    std::lock_guard<std::mutex> lock(locationsMutex_);
    if (locations_)
        return *locations_;
    auto locations = boost::make_shared<std::set<QString>>();
    if (auto entry = GetSettingEntry(QStringLiteral("DataFileLocatons"), ScopeGlobal)) {
        for (const QString& key : entry->ChildKeys()) {
            const QString dir = entry->GetString(key);
            if (!dir.isEmpty())
                locations->insert(QDir::toNativeSeparators(dir));
        }
    }
    if (auto settings = Resolve<ISettings>()) {
        const QString city = settings->CityDir();
        if (!city.isEmpty())
            locations->insert(city);
        const QString home = settings->HomeDir();
        if (!home.isEmpty())
            locations->insert(home);
    }
    locations_ = locations;
    return *locations_;
}

void DataFile::ResetDataFileCache()
{
    {
        std::lock_guard<std::mutex> lock(locationsMutex_);
        locations_.reset();
    }
    std::lock_guard<std::mutex> lock(listMutex_);
    listAll_.reset();
    listOnePerPackage_.reset();
}

QList<IDataFileList::FileInfo> DataFile::GetDataFileList(bool onePerPackage, Less less)
{
    {
        std::lock_guard<std::mutex> lock(listMutex_);
        const auto& cached = onePerPackage ? listOnePerPackage_ : listAll_;
        if (cached)
            return *cached;
    }
    QList<FileInfo> files;
    for (const QString& location : DataFileLocations()) {
        const QDir dir(location);
        if (!dir.exists())
            continue;
        const QStringList names = dir.entryList(QStringList{QStringLiteral("*.qzdat")},
                                                QDir::Files | QDir::Readable, QDir::NoSort);
        for (const QString& name : names) {
            FileInfo info;
            FillFileInfo(dir.absolutePath() + QLatin1Char('/') + name, info, nullptr);
            if (info.status != 0)
                files.append(info);
        }
    }
    if (less)
        std::sort(files.begin(), files.end(), less);
    if (onePerPackage) {
        QList<FileInfo> kept;
        for (const FileInfo& info : files) {
            if (!kept.isEmpty() && kept.last().package.name == info.package.name &&
                kept.last().package.qualifier == info.package.qualifier)
                continue;
            kept.append(info);
        }
        files = kept;
    }
    {
        std::lock_guard<std::mutex> lock(listMutex_);
        (onePerPackage ? listOnePerPackage_ : listAll_) = boost::make_shared<QList<FileInfo>>(files);
    }
    QZ_LOG(3, "DataFile", QStringLiteral("Found %1 data files").arg(files.size()));
    emit SignalDataFilesWereRescanned();
    return files;
}

int DataFile::ReadDataFileInfo(const QString& path, FileInfo& info)
{
    return FillFileInfo(path, info, nullptr);
}

int DataFile::FillFileInfo(const QString& path, FileInfo& info, VortData::vort_data_file* open)
{
    info = FileInfo();
    try {
        std::unique_ptr<VortData::vort_data_file> own;
        if (!open) {
            own.reset(new VortData::vort_data_file(QFileInfo(path).absoluteFilePath().toStdWString(), false,
                                                   LangService::LangServiceOpFactory::GetRussianLangServiceOp()));
            open = own.get();
        }
        info.path = NativeAbsolute(path);
        const VortData::data_file_meta* meta = open->meta();
        info.forThisPlatform = (meta->arch & 4) != 0;
        info.name = Wide(meta->name);
        info.nameEn = QString::fromLatin1(meta->nen.c_str());
        info.countryEn = QString::fromLatin1(meta->cntren.c_str());
        info.baseDate = meta->bd;
        info.package = PackageVersion::Parse(Wide(meta->fbn));
        if (!info.package.valid)
            info.status = 0;
        else if (!info.forThisPlatform)
            info.status = 4;
        else if (IsDataFileMarkedDamaged(info.path))
            info.status = 5;
        else
            info.status = CheckDataFileDates(meta->mpd, meta->bvd);
    } catch (const std::exception& error) {
        QZ_LOG(2, "DataFile", QStringLiteral("Cannot read data file %1: %2").arg(path, QString::fromLocal8Bit(error.what())));
        info.path = path;
        info.status = 5;
    }
    return info.status;
}

int DataFile::OpenDataFile(const QString& path)
{
    CloseDataFile();
    // A failed attempt describes itself, never an earlier file.
    currentInfo_ = FileInfo();
    currentInfo_.path = path;
    if (!QFileInfo(path).isReadable()) {
        QZ_LOG(1, "DataFile", QStringLiteral("Data file is not readable: %1").arg(path));
        currentInfo_.status = 5;
        return currentInfo_.status;
    }
    try {
        currentPath_ = NativeAbsolute(path);
        const bool cancel = false;
        if (!ValidateDataFile(currentPath_, false, false, cancel, true)) {
            QZ_LOG(1, "DataFile", QStringLiteral("Data file failed its integrity check: %1").arg(currentPath_));
            currentPath_.clear();
            currentInfo_.status = 5;
            return currentInfo_.status;
        }
        currentInfo_.status = 5;   // until the header has been read
        auto file = boost::make_shared<VortData::vort_data_file>(
            currentPath_.toStdWString(), false, LangService::LangServiceOpFactory::GetRussianLangServiceOp());
        {
            std::lock_guard<std::mutex> lock(fileMutex_);
            file_ = file;
        }
        // Caches made while no city was open hold no file: every thread starts over on this one.
        queryCaches_.Clear();
        FillFileInfo(currentPath_, currentInfo_, file.get());
        if (currentInfo_.status != 1)
            throw UnsupportedFile();
    } catch (const std::exception& error) {
        QZ_LOG(1, "DataFile", QStringLiteral("Cannot open data file %1: %2").arg(path, QString::fromLocal8Bit(error.what())));
        currentPath_ = QString();
        std::lock_guard<std::mutex> lock(fileMutex_);
        file_.reset();
        if (currentInfo_.status == 1)
            currentInfo_.status = 5;
        return currentInfo_.status;
    }
    QZ_LOG(3, "DataFile", QStringLiteral("Opened data file %1").arg(currentPath_));
    emit SignalDataFileChanged();
    // Recorded on a fresh install too, so that the next start reopens this city.
    if (auto entry = GetSettingEntry(QStringLiteral("Core"), ScopeUser))
        entry->SetString(QStringLiteral("LastCityDatabase"), currentPath_);
    if (auto settings = Resolve<ISettings>())
        settings->LoadKeyboardConf();
    return 1;
}

void DataFile::CloseDataFile()
{
    bool open = false;
    {
        std::lock_guard<std::mutex> lock(fileMutex_);
        open = static_cast<bool>(file_);
    }
    if (open) {
        emit SignalDataFileAboutToClose();
        currentPath_ = QString();
        {
            std::lock_guard<std::mutex> lock(fileMutex_);
            file_.reset();
        }
        queryCaches_.Clear();
        QZ_LOG(3, "DataFile", QStringLiteral("Closed data file"));
    }
    {
        QMutexLocker lock(&dataFileMutex_);
        memoryMap_.reset();
    }
    externalLinks_ = boost::none;
}

boost::shared_ptr<VortData::vort_data_file> DataFile::GetDataFile()
{
    std::lock_guard<std::mutex> lock(fileMutex_);
    return file_;
}

IDataFileList::FileInfo DataFile::GetDataFileInfo()
{
    return GetDataFile() ? currentInfo_ : FileInfo();
}

QString DataFile::GetDataFilePath()
{
    return currentPath_;
}

QString DataFile::GetExistingDataFilePath()
{
    const QFileInfo info(currentPath_);
    return !currentPath_.isEmpty() && info.exists() ? info.absoluteFilePath() : QString();
}

boost::shared_ptr<IMemoryMappedDataFile> DataFile::GetMemoryMappedDataFile()
{
    QMutexLocker lock(&dataFileMutex_);
    if (!memoryMap_)
        memoryMap_ = boost::make_shared<MemoryMappedDataFileImpl>(GetDataFile());
    return memoryMap_;
}

DataFile::MemoryMappedDataFileImpl::MemoryMappedDataFileImpl(const boost::shared_ptr<VortData::vort_data_file>& file)
    : file_(file)
{
}

const unsigned char* DataFile::MemoryMappedDataFileImpl::GetData(unsigned offset)
{
    const unsigned char* address = file_ ? file_->file().mapped() : nullptr;
    if (address == nullptr || offset > file_->file().size())
        return nullptr;
    return address + offset;
}

bool DataFile::IsDeletable(const QString& path)
{
    const QFileInfo info(path);
    if (info.suffix() != QLatin1String("qzdat") || !info.isFile())
        return false;
    const QString canonical = info.canonicalFilePath();
    std::set<QString> dirs = DataFileLocations();
    if (auto settings = Resolve<ISettings>())
        dirs.insert(settings->TempDir());
    for (const QString& dir : dirs) {
        if (IsInside(canonical, QFileInfo(dir).canonicalFilePath()))
            return true;
    }
    return false;
}

void DataFile::DeleteDataFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return;
    if (!IsDeletable(path)) {
        QZ_LOG(1, "DataFile", QStringLiteral("Refusing to delete a file that is not a known data file: %1").arg(path));
        return;
    }
    if (!QFile::remove(path))
        return;
    ResetDataFileCache();
    std::function<void(const QString&)> hook;
    {
        std::lock_guard<std::mutex> lock(g_removedHookMutex);
        hook = g_removedHook;
    }
    if (hook)
        hook(path);
}

boost::shared_ptr<IDataFilesValidator> DataFile::CreateValidator()
{
    return boost::make_shared<DataFilesValidator>();
}

boost::shared_ptr<QueryCache> DataFile::GetThreadQueryCache()
{
    return queryCaches_.Get([this] { return GetDataFile(); });
}

void DataFile::OnCacheTimeoutSlot()
{
    queryCaches_.Sweep();
}

} // namespace Core
