#pragma once

#include "core/common/IDataFile.h"
#include "core/datafiles/QueryCacheRegistry.h"
#include "system/registry/QZComponentBase.h"

#include <QFile>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QTimer>

#include <boost/optional.hpp>

#include <map>
#include <mutex>
#include <set>

class QThread;

Q_DECLARE_INTERFACE(Core::IDataFile, "IDataFile")
Q_DECLARE_INTERFACE(Core::IDataFileList, "IDataFileList")

namespace Core {

// The component "datafile": owns the open city data file, lists, checks, opens and deletes the
// city data files and answers the open city's facts. Lives on the GUI thread; the operations
// that IDataFile names as any-thread are guarded as the members below say.
class DataFile : public System::QZComponentBase, public IDataFile, public IDataFileList
{
    Q_OBJECT
    Q_INTERFACES(Core::IDataFile Core::IDataFileList)

public:
    using ExternalLink = IDataFile::ExternalLink;
    class MemoryMappedDataFileImpl;

    DataFile();
    ~DataFile() override;

    void Initialize() override;
    void Register() override;

    // IDataFile
    int OpenDataFile(const QString& path) override;
    void CloseDataFile() override;
    boost::shared_ptr<VortData::vort_data_file> GetDataFile() override;
    IDataFileList::FileInfo GetDataFileInfo() override;
    bool ValidateDataFile(const QString& path, bool trustUnchecked, bool marksOnly, const bool& cancel,
                          bool remember) override;
    void InvalidateDataFile(const QString& path, bool markDamaged) override;
    void MarkDataFileValidated(const QString& path) override;
    bool IsDataFileMarkedDamaged(const QString& path) override;
    void RemoveStaleValidationMarks() override;
    QString GetDataLanguage() override;
    QString GetAreaLanguages() override;
    boost::shared_ptr<QueryCache> GetThreadQueryCache() override;
    QString GetDataFileName() override;
    QString GetDataFilePath() override;
    QString GetExistingDataFilePath() override;
    const std::vector<std::uint32_t>* GetCsetList() override;
    boost::shared_ptr<IMemoryMappedDataFile> GetMemoryMappedDataFile() override;
    std::string GetCountryNameEn() override;
    std::string GetCityNameEn() override;
    QString GetStatCode() override;
    QString GetLocalLanguage() override;
    boost::shared_ptr<MapDataVersion::IMapVersion> GetMapVersion() override;
    tme::tml::IReadFile* OpenMapBlockFile() override;
    tme::tml::IReadFile* OpenMapBlockMemoryFile() override;
    tme::tml::IReadFile* OpenMapVersionFile() override;
    tme::tml::IReadFile* OpenMapViewFile() override;
    tme::tml::VirtualFileSystem* OpenModelsFileSystem() override;
    bool HasProjectBoundingBox() override;
    boost::shared_ptr<ProjectBoundingBox> GetProjectBoundingBox() override;
    float GetMapMinScale() override;
    float GetMapIndoorModeScale() override;
    ExternalLink GetAdsLink() override;
    ExternalLink GetCopyrightLink() override;
    ExternalLink GetSiteLink() override;
    float GetParkingSearchRadius() override;
    QString GetSupportEmail() override;
    int GetWorkWeekFormat() override;
    int GetWorkTimeFormat() override;
    int GetAddressFormat() override;

    // IDataFileList
    void ResetDataFileCache() override;
    QList<FileInfo> GetDataFileList(bool onePerPackage, Less less) override;
    void DeleteDataFile(const QString& path) override;
    int ReadDataFileInfo(const QString& path, FileInfo& info) override;
    boost::shared_ptr<IDataFilesValidator> CreateValidator() override;

    // The settings key of a path's validation mark, and back.
    static QString MarkKey(const QString& path);
    static QString MarkKeyToPath(const QString& key);
    // What a mark stores for the file: "<full size>:<modification ms since epoch>", or "-1"
    // when the file does not exist.
    static QString FileStamp(const QString& path);

signals:
    void SignalDataFileAboutToClose() override;
    void SignalDataFileChanged() override;
    void SignalDataFilesWereRescanned() override;

public slots:
    void OnCacheTimeoutSlot();
    void OnQuit();

private:
    std::set<QString> DataFileLocations();
    int FillFileInfo(const QString& path, FileInfo& info, VortData::vort_data_file* open);
    bool IsDeletable(const QString& path);
    bool CheckIntegrity(const QString& path, const bool& cancel);
    void RegisterLocation(const QString& path);
    QString GetTextOption(const std::string& key);
    ExternalLink GetExternalLink(const std::string& key);
    static QString EngineFileName(IDataFile& dataFile);

    QString currentPath_;   // GUI thread; null when no city is open
    std::mutex locationsMutex_;  // guards locations_ and the registration of new locations
    boost::shared_ptr<std::set<QString>> locations_;
    std::mutex listMutex_;  // guards the two cached lists (the validator reads them from its job)
    boost::shared_ptr<QList<FileInfo>> listAll_;
    boost::shared_ptr<QList<FileInfo>> listOnePerPackage_;
    FileInfo currentInfo_;  // GUI thread
    std::mutex fileMutex_;  // guards the pointer file_ (copied by any thread)
    boost::shared_ptr<VortData::vort_data_file> file_;
    boost::shared_ptr<MemoryMappedDataFileImpl> memoryMap_;  // guarded by dataFileMutex_
    QMutex dataFileMutex_{QMutex::Recursive};
    boost::optional<std::map<std::string, ExternalLink>> externalLinks_;  // GUI thread

    // Per-thread query caches: the timer and the map's guard; the caches themselves are
    // completed with the query cache.
    QueryCacheRegistry queryCaches_;  // guards itself; its timer runs OnCacheTimeoutSlot
};

// The memory map of one open data file: the very mapping its readers read from, kept alive by
// holding the file.
class DataFile::MemoryMappedDataFileImpl : public IMemoryMappedDataFile
{
public:
    explicit MemoryMappedDataFileImpl(const boost::shared_ptr<VortData::vort_data_file>& file);
    boost::shared_ptr<VortData::vort_data_file> GetDataFile() override { return file_; }
    const unsigned char* GetData(unsigned offset) override;

private:
    boost::shared_ptr<VortData::vort_data_file> file_;
};

} // namespace Core
