#pragma once

#include "core/common/PackageVersion.h"

#include <QList>
#include <QString>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace VortData {
class vort_data_file;
}
namespace tme {
namespace tml {
class IReadFile;
class VirtualFileSystem;
} // namespace tml
} // namespace tme
namespace MapDataVersion {
class IMapVersion;
}

namespace Core {

class QueryCache;
class IDataFilesValidator;

// The open city data file mapped whole into memory. Holding it keeps the file alive.
class IMemoryMappedDataFile
{
public:
    virtual ~IMemoryMappedDataFile() = default;
    // The data file the map belongs to; empty when no city was open when the map was made.
    virtual boost::shared_ptr<VortData::vort_data_file> GetDataFile() = 0;
    // The mapped address plus `offset`; null when the file could not be mapped.
    virtual const unsigned char* GetData(unsigned offset) = 0;
};

// The city data files found in the configured directories. GUI thread, except the list and
// its reset, which the validation job also calls from its own thread. Found through the
// component registry.
class IDataFileList
{
public:
    // One city data file. Empty: null texts, invalid package, date 0, status 0.
    struct FileInfo
    {
        QString path;        // absolute, native separators
        QString name;        // meta "name"
        PackageVersion package;  // from meta "fbn"
        QString nameEn;      // meta "nen"
        QString countryEn;   // meta "cntren"
        double baseDate = 0; // meta "bd", days since 30 December 1899
        // 0 not a city package, 1 usable, 2 data too old, 3 needs a newer program,
        // 4 not for this platform, 5 damaged
        int status = 0;
        bool forThisPlatform = false;

        // Equal packages by name, otherwise the newer package first.
        static bool PkgSort(const FileInfo& a, const FileInfo& b);
    };
    using Less = bool (*)(const FileInfo&, const FileInfo&);

    virtual ~IDataFileList() = default;

    // Drops the cached locations and lists; the next list request scans again.
    virtual void ResetDataFileCache() = 0;
    // The files of status 1-5 in the locations, sorted with `less`; with `onePerPackage` only
    // the first of each run of one package. Cached per mode until the next reset.
    virtual QList<FileInfo> GetDataFileList(bool onePerPackage, Less less) = 0;
    // Removes a "*.qzdat" file lying inside the data-file locations or the temporary
    // directory; anything else is refused (logged). Does not close an open file.
    virtual void DeleteDataFile(const QString& path) = 0;
    // Fills `info` for the file and answers its status; never throws.
    virtual int ReadDataFileInfo(const QString& path, FileInfo& info) = 0;
    // A new validator of the installed cities, owned by the caller.
    virtual boost::shared_ptr<IDataFilesValidator> CreateValidator() = 0;
};

// The data-file component's view of the current city. Found through the component registry.
// GUI thread, except `GetThreadQueryCache`, `GetDataFile`, `GetMemoryMappedDataFile` and the
// validation marks (`ValidateDataFile` .. `RemoveStaleValidationMarks`), which any thread may
// call. With no city open the accessors answer their documented "none" values. Operations
// 40-42 are Qt signals of the implementing QObject.
class IDataFile
{
public:
    // The four "prjbx" integers in stored order.
    struct ProjectBoundingBox
    {
        virtual ~ProjectBoundingBox() = default;
        std::int32_t values[4] = {0, 0, 0, 0};
    };
    // A link of the about screen or the advertisement; empty: two null strings.
    struct ExternalLink
    {
        QString text;
        QString link;
    };

    virtual ~IDataFile() = default;

    // Closes the open city, then opens `path`; answers its status, 1 meaning it is open now.
    virtual int OpenDataFile(const QString& path) = 0;
    virtual void CloseDataFile() = 0;
    // The open city data file; empty when none is open.
    virtual boost::shared_ptr<VortData::vort_data_file> GetDataFile() = 0;
    // Copy of the open file's description; an empty one when none is open.
    virtual IDataFileList::FileInfo GetDataFileInfo() = 0;
    // Answers true when the file at `path` is to be taken as intact; never throws.
    virtual bool ValidateDataFile(const QString& path, bool trustUnchecked, bool marksOnly,
                                  const bool& cancel, bool remember) = 0;
    virtual void InvalidateDataFile(const QString& path, bool markDamaged) = 0;
    virtual void MarkDataFileValidated(const QString& path) = 0;
    virtual bool IsDataFileMarkedDamaged(const QString& path) = 0;
    virtual void RemoveStaleValidationMarks() = 0;
    virtual QString GetDataLanguage() = 0;
    virtual QString GetAreaLanguages() = 0;
    // The calling thread's query cache; any thread.
    virtual boost::shared_ptr<QueryCache> GetThreadQueryCache() = 0;
    virtual QString GetDataFileName() = 0;
    // Absolute, native separators; null when no city is open.
    virtual QString GetDataFilePath() = 0;
    // The open file's path when it exists on disk, else null.
    virtual QString GetExistingDataFilePath() = 0;
    // Valid while the city stays open; null with none.
    virtual const std::vector<std::uint32_t>* GetCsetList() = 0;
    // Made once per open city; with none, an object whose `GetData` answers null.
    virtual boost::shared_ptr<IMemoryMappedDataFile> GetMemoryMappedDataFile() = 0;
    virtual std::string GetCountryNameEn() = 0;
    virtual std::string GetCityNameEn() = 0;
    virtual QString GetStatCode() = 0;
    virtual QString GetLocalLanguage() = 0;
    // Never empty: a fake version (1, 0, 0, 0) when the file has none.
    virtual boost::shared_ptr<MapDataVersion::IMapVersion> GetMapVersion() = 0;
    // Map-engine files over the map blocks, with one reference held by the caller; null with no
    // city (or no such optional block). A file without "map3d_map" throws from the first two.
    virtual tme::tml::IReadFile* OpenMapBlockFile() = 0;
    virtual tme::tml::IReadFile* OpenMapBlockMemoryFile() = 0;
    virtual tme::tml::IReadFile* OpenMapVersionFile() = 0;
    virtual tme::tml::IReadFile* OpenMapViewFile() = 0;
    virtual tme::tml::VirtualFileSystem* OpenModelsFileSystem() = 0;
    virtual bool HasProjectBoundingBox() = 0;
    // Empty with no city.
    virtual boost::shared_ptr<ProjectBoundingBox> GetProjectBoundingBox() = 0;
    virtual float GetMapMinScale() = 0;
    virtual float GetMapIndoorModeScale() = 0;
    virtual ExternalLink GetAdsLink() = 0;
    virtual ExternalLink GetCopyrightLink() = 0;
    virtual ExternalLink GetSiteLink() = 0;
    virtual float GetParkingSearchRadius() = 0;
    virtual QString GetSupportEmail() = 0;
    virtual int GetWorkWeekFormat() = 0;
    virtual int GetWorkTimeFormat() = 0;
    virtual int GetAddressFormat() = 0;

    // Qt signals of the implementation.
    virtual void SignalDataFileAboutToClose() = 0;
    virtual void SignalDataFileChanged() = 0;
    virtual void SignalDataFilesWereRescanned() = 0;
};

// Status of a city data file's dates against the accepted range: 3 too new (`newestDate`
// after 2014-12-15), else 2 too old (`oldestDate` before 2013-03-15), else 1. Dates are day
// numbers counted from 30 December 1899, with a fraction.
int CheckDataFileDates(double newestDate, double oldestDate);

// Told the path of every data file removed by `DeleteDataFile` (after the removal). Higher
// layers (device manager, usage statistics) install it; empty: nobody. GUI thread.
void SetDataFileRemovedHook(std::function<void(const QString& path)> hook);

} // namespace Core
