#pragma once

// What the application screens meet around them: city data files (a list with validation marks
// and opens), a screen manager that also records main-menu requests, history and relayouts,
// and a business-statistics collector.
#include "core/common/IDataFile.h"
#include "network/update/ICityLoadFrame.h"
#include "statistics/KXBusinessStat.h"
#include "system/registry/ComponentRegistry.h"
#include "tests/core/datafiles/NullDataFile.h"
#include "tests/support/ui/UiFakes.h"

#include <QSet>
#include <QThread>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace TestSupport {

class FakeCityFiles : public System::QZComponentBase, public NullDataFile, public Core::IDataFileList
{
public:
    FakeCityFiles() : QZComponentBase("FakeCityFiles") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::IDataFile>(this);
        System::ComponentPrivate::RegisterInterface<Core::IDataFileList>(this);
    }

    // An entry of the list.
    static Core::IDataFileList::FileInfo File(const QString& path, const QString& name, int status, double date = 0,
                                              const QString& package = QString())
    {
        Core::IDataFileList::FileInfo info;
        info.package = Core::PackageVersion::Parse(package);
        info.path = path;
        info.name = name;
        info.status = status;
        info.baseDate = date;
        return info;
    }

    // The list.
    void ResetDataFileCache() override {}
    QList<FileInfo> GetDataFileList(bool, Less less) override
    {
        QList<FileInfo> sorted = files;
        if (less)
            std::stable_sort(sorted.begin(), sorted.end(), less);
        return sorted;
    }
    void DeleteDataFile(const QString& path) override
    {
        std::lock_guard<std::mutex> lock(deletedMutex);
        deleted << path;
    }
    QStringList Deleted()
    {
        std::lock_guard<std::mutex> lock(deletedMutex);
        return deleted;
    }
    int ReadDataFileInfo(const QString& path, FileInfo& info) override
    {
        info = File(path, QStringLiteral("Picked"), readResult);
        return readResult;
    }
    boost::shared_ptr<Core::IDataFilesValidator> CreateValidator() override { return {}; }

    // The open city; a full check runs on a pool thread.
    int OpenDataFile(const QString& path) override
    {
        opened << path;
        if (openResult == 1)
            openPath = path;
        return openResult;
    }
    // A new open city, a distinct object from the one before (never read: the pointer only
    // says that a city is open).
    void OpenCity(const QString& path)
    {
        openPath = path;
        city.reset(reinterpret_cast<VortData::vort_data_file*>(new char),
                   [](VortData::vort_data_file* p) { delete reinterpret_cast<char*>(p); });
    }
    boost::shared_ptr<VortData::vort_data_file> GetDataFile() override
    {
        if (openPath.isEmpty())
            return {};
        if (!city)
            OpenCity(openPath);
        return city;
    }
    QString GetDataFileName() override { return cityName; }
    Core::IDataFileList::FileInfo GetDataFileInfo() override { return openPath.isEmpty() ? FileInfo() : openInfo; }
    void CloseDataFile() override
    {
        closedBeforeDeletion = Deleted().isEmpty();
        ++closes;
        openPath.clear();
        city.reset();
    }
    bool ValidateDataFile(const QString& path, bool, bool marksOnly, const bool& cancel, bool) override
    {
        if (marksOnly) {
            ++markQuestions;
            return validated.contains(path);
        }
        ++fullChecks;
        while (holdCheck && !cancel)
            QThread::msleep(1);
        return checkPasses.load();
    }

    QList<FileInfo> files;
    QSet<QString> validated;     // paths recorded as validated (GUI thread only)
    QStringList opened;
    std::mutex deletedMutex;   // guards deleted: the deletion job writes it
    QStringList deleted;
    QString openPath;
    FileInfo openInfo;
    int closes = 0;
    bool closedBeforeDeletion = false;
    boost::shared_ptr<VortData::vort_data_file> city;
    QString cityName;
    int openResult = 1;
    int readResult = 1;
    int markQuestions = 0;
    std::atomic<int> fullChecks{0};
    std::atomic<bool> checkPasses{true};
    std::atomic<bool> holdCheck{false};   // the full check waits for its cancel flag
};

// A screen manager that also counts main-menu requests.
class MenuScreenManager : public FakeScreenManager
{
public:
    void ShowMainMenu(bool clear) override
    {
        ++mainMenus;
        clearHistory = clear;
    }
    bool CanShowFrame(const System::IScreenFramePtr& f) override { return f && f != frame; }
    bool HasPreviousFrame() override { return hasPrevious; }
    bool IsInputBlocked() override { return switching; }
    bool switching = false;
    void ShowPreviousFrame(uint count) override { backs += int(count); }
    void UpdateStyle(UpdateProps props) override { styleUpdates.push_back(props); }
    bool hasPrevious = false;
    int backs = 0;
    std::vector<UpdateProps> styleUpdates;
    int mainMenus = 0;
    bool clearHistory = false;
};

// Keeps the contexts pushed on it.
class BusinessCollector : public System::QZComponentBase, public Statistics::KXBusinessStat::IBusinessStatCollector
{
public:
    BusinessCollector() : QZComponentBase("BusinessCollector") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Statistics::KXBusinessStat::IBusinessStatCollector>(this);
    }
    void ClearContextHash() override
    {
        if (!stack.empty())
            stack.back()->hash.clear();
    }
    boost::shared_ptr<Statistics::KXBusinessStat::Context> CurrentContext() override
    {
        return stack.empty() ? nullptr : stack.back();
    }
    void PushContext(const boost::shared_ptr<Statistics::KXBusinessStat::Context>& context) override
    {
        stack.push_back(context);
    }
    void AddEvent(const Statistics::KXBusinessStat::SearchEvent&) override {}
    void PopContext() override
    {
        if (!stack.empty())
            stack.pop_back();
    }
    std::vector<boost::shared_ptr<Statistics::KXBusinessStat::Context>> stack;
};

// The city download screen: counts its offers.
class FakeCityLoad : public System::QZComponentBase, public Network::ICityLoadFrame
{
public:
    FakeCityLoad() : QZComponentBase("FakeCityLoad") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Network::ICityLoadFrame>(this);
    }
    void OfferCities() override { ++offers; }
    int offers = 0;
};

} // namespace TestSupport
