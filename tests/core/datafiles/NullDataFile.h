#pragma once

#include "core/common/IDataFile.h"

namespace TestSupport {

// An IDataFile answering "no city open" everywhere; fakes override what they need.
class NullDataFile : public Core::IDataFile
{
public:
    int OpenDataFile(const QString&) override { return 0; }
    void CloseDataFile() override {}
    boost::shared_ptr<VortData::vort_data_file> GetDataFile() override { return {}; }
    Core::IDataFileList::FileInfo GetDataFileInfo() override { return {}; }
    bool ValidateDataFile(const QString&, bool, bool, const bool&, bool) override { return false; }
    void InvalidateDataFile(const QString&, bool) override {}
    void MarkDataFileValidated(const QString&) override {}
    bool IsDataFileMarkedDamaged(const QString&) override { return false; }
    void RemoveStaleValidationMarks() override {}
    QString GetDataLanguage() override { return QStringLiteral("en"); }
    QString GetAreaLanguages() override { return {}; }
    boost::shared_ptr<Core::QueryCache> GetThreadQueryCache() override { return {}; }
    QString GetDataFileName() override { return {}; }
    QString GetDataFilePath() override { return {}; }
    QString GetExistingDataFilePath() override { return {}; }
    const std::vector<std::uint32_t>* GetCsetList() override { return nullptr; }
    boost::shared_ptr<Core::IMemoryMappedDataFile> GetMemoryMappedDataFile() override { return {}; }
    std::string GetCountryNameEn() override { return {}; }
    std::string GetCityNameEn() override { return {}; }
    QString GetStatCode() override { return {}; }
    QString GetLocalLanguage() override { return QStringLiteral("en"); }
    boost::shared_ptr<MapDataVersion::IMapVersion> GetMapVersion() override { return {}; }
    tme::tml::IReadFile* OpenMapBlockFile() override { return nullptr; }
    tme::tml::IReadFile* OpenMapBlockMemoryFile() override { return nullptr; }
    tme::tml::IReadFile* OpenMapVersionFile() override { return nullptr; }
    tme::tml::IReadFile* OpenMapViewFile() override { return nullptr; }
    tme::tml::VirtualFileSystem* OpenModelsFileSystem() override { return nullptr; }
    bool HasProjectBoundingBox() override { return false; }
    boost::shared_ptr<ProjectBoundingBox> GetProjectBoundingBox() override { return {}; }
    float GetMapMinScale() override { return 1000; }
    float GetMapIndoorModeScale() override { return 5000; }
    ExternalLink GetAdsLink() override { return {}; }
    ExternalLink GetCopyrightLink() override { return {}; }
    ExternalLink GetSiteLink() override { return {}; }
    float GetParkingSearchRadius() override { return 0; }
    QString GetSupportEmail() override { return {}; }
    int GetWorkWeekFormat() override { return 0; }
    int GetWorkTimeFormat() override { return 0; }
    int GetAddressFormat() override { return 0; }
    void SignalDataFileAboutToClose() override {}
    void SignalDataFileChanged() override {}
    void SignalDataFilesWereRescanned() override {}
};

} // namespace TestSupport
