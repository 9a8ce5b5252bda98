// Update notification scheduling: due cities and reminders of expected releases.
#include "location/device/INotificationPlatformScheduler.h"
#include "location/device/NotificationManager.h"

#include "core/common/IDataFile.h"
#include "core/packages/PackageInfo.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace {

class Scheduler : public System::QZComponentBase, public Mobility::INotificationPlatformScheduler
{
public:
    Scheduler() : QZComponentBase("Scheduler") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Mobility::INotificationPlatformScheduler>(this);
    }
    void ShowPendingUpdates(int count) override { shown.push_back(count); }
    void ScheduleNotification(const QDateTime& when, int total, const QString& text) override
    {
        reminders.push_back({when, total});
        EXPECT_TRUE(text.isEmpty());
    }
    void CancelScheduledNotifications() override { ++cancels; }

    std::vector<int> shown;
    std::vector<std::pair<QDateTime, int>> reminders;
    int cancels = 0;
};

class UpdateService : public System::QZComponentBase, public Network::IUpdateService
{
public:
    UpdateService() : QZComponentBase("UpdateService") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Network::IUpdateService>(this);
    }
    void GetPackagesToUpdate(PackageMap& packages, bool load) override
    {
        EXPECT_TRUE(load);
        packages = offered;
    }
    void RecheckUpdates() override {}
    void Offer(const QString& name, const QString& title, const QString& category = QStringLiteral("VortMobileCity"))
    {
        auto info = boost::make_shared<Core::PackageInfo>(QStringList(), QMap<QString, QString>{{category, QString()}},
                                                          Core::PackageVersion::Parse(QString()), QString());
        info->languages[QString()].title = title;
        offered.insert(name, info);
    }
    PackageMap offered;
};

class DataFiles : public System::QZComponentBase, public Core::IDataFileList
{
public:
    DataFiles() : QZComponentBase("DataFiles") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::IDataFileList>(this);
    }
    void ResetDataFileCache() override {}
    QList<FileInfo> GetDataFileList(bool, Less) override { return files; }
    void DeleteDataFile(const QString&) override {}
    int ReadDataFileInfo(const QString&, FileInfo&) override { return 0; }
    boost::shared_ptr<Core::IDataFilesValidator> CreateValidator() override { return {}; }
    void Add(const QString& name, const QDate& date, int status = 1)
    {
        FileInfo info;
        info.name = name;
        info.baseDate = QDate(1899, 12, 30).daysTo(date) + 0.75;   // the time of day plays no part
        info.status = status;
        files.append(info);
    }
    QList<FileInfo> files;
};

class NotificationManagerTest : public ::testing::Test
{
protected:
    template <class C>
    C* Add(C* component)
    {
        holders_.push_back(System::MakeComponentHolder(component));
        return component;
    }
    void Recalculate(const QDate& today)
    {
        manager_->SetToday([today] { return today; });
        manager_->RecalculateUpdateSchedule();
    }
    static QDateTime At15(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(15, 0), Qt::LocalTime); }

    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
    Mobility::NotificationManager* manager_ = Add(new Mobility::NotificationManager);
};

TEST(NotificationManagerRelease, IsTheTenthOfTheFollowingMonth)
{
    const auto ole = [](const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)) + 0.5; };
    EXPECT_EQ(Mobility::NotificationManager::ExpectedRelease(ole(QDate(2013, 5, 20))), QDate(2013, 6, 10));
    EXPECT_EQ(Mobility::NotificationManager::ExpectedRelease(ole(QDate(2013, 12, 31))), QDate(2014, 1, 10));
    EXPECT_EQ(Mobility::NotificationManager::ExpectedRelease(ole(QDate(2013, 1, 1))), QDate(2013, 2, 10));
}

TEST_F(NotificationManagerTest, WithoutASchedulerNothingChanges)
{
    auto* files = Add(new DataFiles);
    files->Add("Omsk", QDate(2013, 1, 5));
    Recalculate(QDate(2014, 1, 1));
    EXPECT_EQ(manager_->GetPendingUpdatesCount(), 0);
}

TEST_F(NotificationManagerTest, ADataFileIsDueOnItsExpectedDateAndRemindedBefore)
{
    auto* scheduler = Add(new Scheduler);
    auto* files = Add(new DataFiles);
    files->Add("Omsk", QDate(2013, 5, 20));
    Recalculate(QDate(2013, 6, 9));
    EXPECT_EQ(scheduler->cancels, 1);
    EXPECT_EQ(scheduler->shown, std::vector<int>{0});
    ASSERT_EQ(scheduler->reminders.size(), 1u);
    EXPECT_EQ(scheduler->reminders[0].first, At15(2013, 6, 10));
    EXPECT_EQ(scheduler->reminders[0].second, 1);
    EXPECT_TRUE(manager_->GetPendingUpdates().isEmpty());

    Recalculate(QDate(2013, 6, 10));
    EXPECT_EQ(manager_->GetPendingUpdates(), QStringList{"Omsk"});
    EXPECT_EQ(scheduler->reminders.size(), 1u);
    EXPECT_EQ(manager_->LastOverdueCount(), 1);   // overdue, nothing offered: counts differ
    EXPECT_EQ(manager_->LastAvailableCount(), 0);
}

TEST_F(NotificationManagerTest, RemindersCarryCumulativeTotals)
{
    auto* scheduler = Add(new Scheduler);
    auto* files = Add(new DataFiles);
    files->Add("Due", QDate(2013, 1, 1));
    files->Add("A", QDate(2013, 5, 2));
    files->Add("B", QDate(2013, 5, 30));
    files->Add("C", QDate(2013, 7, 3));
    files->Add("Damaged", QDate(2013, 1, 1), 5);   // other states are skipped
    Recalculate(QDate(2013, 5, 31));
    EXPECT_EQ(scheduler->shown, std::vector<int>{1});
    ASSERT_EQ(scheduler->reminders.size(), 2u);
    EXPECT_EQ(scheduler->reminders[0], std::make_pair(At15(2013, 6, 10), 3));
    EXPECT_EQ(scheduler->reminders[1], std::make_pair(At15(2013, 8, 10), 4));
}

TEST_F(NotificationManagerTest, OfferedAndOverdueCitiesAreListedOnceAndTheShellNever)
{
    auto* scheduler = Add(new Scheduler);
    auto* service = Add(new UpdateService);
    auto* files = Add(new DataFiles);
    service->Offer("nsk", "Novosibirsk");
    service->Offer("shell", "tuvoMobile", "VortMobileShell");
    files->Add("Novosibirsk", QDate(2013, 1, 1));
    Recalculate(QDate(2013, 6, 1));
    EXPECT_EQ(manager_->GetPendingUpdates(), QStringList{"Novosibirsk"});
    EXPECT_EQ(manager_->LastAvailableCount(), 1);
    EXPECT_EQ(manager_->LastOverdueCount(), 1);
    EXPECT_EQ(scheduler->shown, std::vector<int>{1});
}

TEST_F(NotificationManagerTest, TheUpdateServiceSignalRecalculates)
{
    auto* scheduler = Add(new Scheduler);
    auto* service = Add(new UpdateService);
    service->Offer("nsk", "Novosibirsk");
    ASSERT_TRUE(Resolve<Mobility::INotificationManager>());   // Initialize connects
    QMetaObject::invokeMethod(manager_, "SlotPkgListToUpdateLoaded", Q_ARG(Network::IUpdateService::TaskId, 1),
                              Q_ARG(System::UIString, System::UIString()), Q_ARG(int, 1));
    EXPECT_EQ(scheduler->cancels, 1);
    EXPECT_EQ(manager_->GetPendingUpdates(), QStringList{"Novosibirsk"});
}

} // namespace
