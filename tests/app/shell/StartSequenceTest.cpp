// The main window's start sequence: the user agreement, the start-up components, the version
// mark and the first screen.
#include "app/screens/CityChoiceFrame.h"
#include "app/shell/MainWindow.h"
#include "core/common/IDataFile.h"
#include "core/localisation/Localisation.h"
#include "core/settings/StaticEntry.h"
#include "network/update/ICityLoadFrame.h"
#include "network/update/IUpdateNotifier.h"
#include "core/services/Actions.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "tests/app/screens/ScreenFakes.h"
#include "tests/core/settings/SettingsFixture.h"
#include "ui/manager/HtmlDialog.h"
#include "ui/manager/ModalDialogFrame.h"
#include "ui/manager/MainSceneViewManager.h"

#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

namespace {

struct RecordedAction
{
    int group;
    QString action;
    QMap<QString, QString> parameters;
};

class FakeCollector : public System::QZComponentBase, public Statistics::IStatisticsCollector
{
public:
    FakeCollector() : QZComponentBase("FakeCollector") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Statistics::IStatisticsCollector>(this);
    }
    bool RecordAction(int group, const QString& action, const QMap<QString, QString>& parameters, bool) override
    {
        actions.push_back({group, action, parameters});
        return true;
    }
    std::vector<RecordedAction> actions;
};

class StartUpComponent : public System::QZComponentBase
{
public:
    StartUpComponent() : QZComponentBase("StartUpComponent") {}
    void Initialize() override { ++initialized; }
    void Register() override
    {
        RegisterComponent();
        System::RegisterComponentNames(this, "start_up");
    }
    int initialized = 0;
};

class FakeNotifier : public System::QZComponentBase, public Network::IUpdateNotifier
{
public:
    FakeNotifier() : QZComponentBase("FakeNotifier") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Network::IUpdateNotifier>(this);
    }
    void ResetNotification() override { ++resets; }
    bool HaveUpdates() override { return false; }
    int resets = 0;
};

class FakeDataFileList : public System::QZComponentBase, public Core::IDataFileList
{
public:
    FakeDataFileList() : QZComponentBase("FakeDataFileList") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::IDataFileList>(this);
    }
    void ResetDataFileCache() override {}
    QList<FileInfo> GetDataFileList(bool, Less) override { return packages; }
    void DeleteDataFile(const QString&) override {}
    int ReadDataFileInfo(const QString&, FileInfo& info) override { return info.status = 0; }
    boost::shared_ptr<Core::IDataFilesValidator> CreateValidator() override { return {}; }
    QList<FileInfo> packages;
};

class StartSequenceTest : public TestSupport::SettingsComponentHome
{
protected:
    void SetUp() override
    {
        SettingsComponentHome::SetUp();
        MainWindow::ResetStartFlags();
        collector_ = Add(new FakeCollector);
    }

    Core::ISettingEntryPtr LicenseEntry() { return Core::StaticEntry(QStringLiteral("LicenseAgreement"), 0); }
    int StoredAgreement() { return LicenseEntry()->GetInt(MainWindow::AgreementKey(), -99); }

    // Delivers pending events until `done` holds (a bounded number of rounds).
    template <class F>
    bool WaitFor(F done)
    {
        for (int i = 0; i < 100 && !done(); ++i)
            QCoreApplication::processEvents();
        return done();
    }

    FakeCollector* collector_ = nullptr;
};

TEST_F(StartSequenceTest, AgreementIsNeededOnlyWhileTheStoredLengthDiffers)
{
    const int length = MainWindow::AgreementLength();
    EXPECT_EQ(MainWindow::AgreementKey(), QStringLiteral("AcceptedId_") + Core::GetApplicationLanguage());

    LicenseEntry()->SetInt(MainWindow::AgreementKey(), length + 1);
    EXPECT_TRUE(MainWindow::IsAgreementNeeded());
    LicenseEntry()->SetInt(MainWindow::AgreementKey(), length);
    EXPECT_FALSE(MainWindow::IsAgreementNeeded());
}

TEST_F(StartSequenceTest, AcceptStoresTheLengthAndRecordsTheAction)
{
    MainWindow window;
    window.LicenseAccepted();
    EXPECT_EQ(StoredAgreement(), MainWindow::AgreementLength());
    ASSERT_EQ(collector_->actions.size(), 1u);
    EXPECT_EQ(collector_->actions[0].group, 1);
    EXPECT_EQ(collector_->actions[0].action, QStringLiteral("License"));
    EXPECT_EQ(collector_->actions[0].parameters.value(QStringLiteral("accepted")), QStringLiteral("yes"));
    EXPECT_FALSE(MainWindow::IsAgreementNeeded());
}

TEST_F(StartSequenceTest, RejectStoresZeroRecordsTheActionAndQuits)
{
    LicenseEntry()->SetInt(MainWindow::AgreementKey(), 12345);
    MainWindow window;
    // The application's own loop, so that the quit it receives ends only this loop.
    QTimer::singleShot(0, &window, &MainWindow::LicenseRejected);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, [] { QCoreApplication::exit(42); });
    timeout.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the application did not quit";
    EXPECT_EQ(StoredAgreement(), 0);
    ASSERT_EQ(collector_->actions.size(), 1u);
    EXPECT_EQ(collector_->actions[0].parameters.value(QStringLiteral("accepted")), QStringLiteral("no"));
}

TEST_F(StartSequenceTest, FirstShowOpensTheAgreementAndItsAcceptButtonContinues)
{
    LicenseEntry()->SetInt(MainWindow::AgreementKey(), MainWindow::AgreementLength() + 7);
    auto* start_up = Add(new StartUpComponent);
    MainWindow window;
    window.show();
    auto manager = Resolve<MainSceneViewManager>();
    ASSERT_TRUE(manager);
    ASSERT_EQ(manager->DialogStack().size(), 1u);
    auto* dialog = dynamic_cast<HtmlDialog*>(manager->DialogStack().front()->Dialog());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->GetCaption().toString(), QStringLiteral("User Agreement"));
    EXPECT_EQ(dialog->GetButtonText(System::IModalDialog::RightButton).toString(), QStringLiteral("Accept"));
    EXPECT_EQ(start_up->initialized, 0);

    emit dialog->SignalButtonClicked(dialog, System::IModalDialog::RightButton);
    EXPECT_TRUE(manager->DialogStack().empty());
    ASSERT_TRUE(WaitFor([&] { return start_up->initialized == 1; }))
        << "stored " << StoredAgreement() << " actions " << collector_->actions.size();
    EXPECT_EQ(StoredAgreement(), MainWindow::AgreementLength());

    // The start sequence runs on the first show only.
    window.hide();
    window.show();
    EXPECT_TRUE(manager->DialogStack().empty());
}

TEST_F(StartSequenceTest, StartUpComponentsAreInitialisedOnce)
{
    auto* start_up = Add(new StartUpComponent);
    MainWindow window;
    window.RunApplication();
    window.RunApplication();
    EXPECT_EQ(start_up->initialized, 1);
}

TEST_F(StartSequenceTest, VersionMarkIsWrittenAndTheUpdateNoticeResetOnlyWhenItChanges)
{
    auto* notifier = Add(new FakeNotifier);
    auto core = Core::StaticEntry(QStringLiteral("Core"), 0);
    core->SetString(QStringLiteral("LastRunVersion"), QStringLiteral("30000"));
    MainWindow window;
    window.RunApplication();
    EXPECT_EQ(core->GetString(QStringLiteral("LastRunVersion")), QStringLiteral("31304"));
    EXPECT_EQ(notifier->resets, 1);
    window.RunApplication();
    EXPECT_EQ(notifier->resets, 1);
}

TEST_F(StartSequenceTest, WithoutCitiesTheDownloadOfferComesOnceThenTheStartScreen)
{
    Add(new FakeDataFileList);
    auto* offer = Add(new TestSupport::FakeCityLoad);
    auto* choice = Add(new CityChoiceFrame);
    MainWindow window;
    auto manager = Resolve<System::IScreenManager>();
    ASSERT_TRUE(manager);

    window.RunApplication();
    EXPECT_EQ(offer->offers, 1);
    EXPECT_FALSE(manager->GetCurrentFrame());

    window.RunApplication();
    EXPECT_EQ(offer->offers, 1);
    EXPECT_EQ(manager->GetCurrentFrame().get(), static_cast<System::IScreenFrame*>(choice));
}

TEST_F(StartSequenceTest, AMissingLastCityLeadsToTheStartScreen)
{
    auto* list = Add(new FakeDataFileList);
    Core::IDataFileList::FileInfo found;
    found.path = QStringLiteral("/x.qzdat");
    found.name = QStringLiteral("x");
    list->packages.append(found);
    auto* choice = Add(new CityChoiceFrame);
    Core::StaticEntry(QStringLiteral("Core"), 1)->SetString(QStringLiteral("LastCityDatabase"),
                                                             home_->File(QStringLiteral("gone.dat")));
    MainWindow window;
    window.RunApplication();
    auto manager = Resolve<System::IScreenManager>();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->GetCurrentFrame().get(), static_cast<System::IScreenFrame*>(choice));
}

} // namespace
