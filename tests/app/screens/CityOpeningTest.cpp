// The city opening screen between the opened data file and the main menu, and its job.
#include "app/screens/CityOpeningFrame.h"
#include "app/screens/MainMenuFrame.h"
#include "core/common/IDataLoaderOnCityOpen.h"
#include "system/registry/Resolve.h"
#include "tests/app/screens/ScreenFakes.h"
#include "tests/core/settings/SettingsFixture.h"
#include "tests/support/WaitForEvents.h"
#include "ui/manager/MainSceneViewManager.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

// Writes down the order loads run in.
struct LoadLog
{
    std::mutex mutex;   // guards names
    QStringList names;
    void Add(const QString& name)
    {
        std::lock_guard<std::mutex> lock(mutex);
        names << name;
    }
    QStringList Names()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return names;
    }
};

// A loader that needs loading until loaded (or for ever), may throw, and may wait for a release.
class FakeLoader : public System::QZComponentBase, public Core::IDataLoaderOnCityOpen
{
public:
    FakeLoader(const QString& name, LoadLog& log) : QZComponentBase("FakeLoader"), name_(name), log_(log) {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::IDataLoaderOnCityOpen>(this);
    }
    bool NeedLoad() override { return needLoad; }
    void Load() override
    {
        log_.Add(name_);
        started = true;
        while (hold)
            QThread::msleep(1);
        if (throws)
            throw std::runtime_error("no map blocks");
        needLoad = stays.load();
    }

    std::atomic<bool> needLoad{true};
    std::atomic<bool> stays{false};    // still needs loading after a load
    std::atomic<bool> throws{false};
    std::atomic<bool> hold{false};
    std::atomic<bool> started{false};

private:
    QString name_;
    LoadLog& log_;
};

class CityOpening : public TestSupport::SettingsComponentHome
{
protected:
    void SetUp() override
    {
        SettingsComponentHome::SetUp();
        files_ = Add(new TestSupport::FakeCityFiles);
        files_->cityName = QStringLiteral("Demo City");
        files_->OpenCity(QStringLiteral("/c/demo.qzdat"));
        host_ = std::make_unique<QWidget>();
        manager_ = Add(new MainSceneViewManager(host_.get()));
        Add(new MainMenuFrame);
        opening_ = Add(new CityOpeningFrame);
        manager_->SetMainMenuFrameName("main_menu_frame");
        Resolve<System::IScreenManager>();   // builds the view
        manager_->setDefaultAnimationPeriod(0);
    }
    void TearDown() override
    {
        QThreadPool::globalInstance()->waitForDone();
        SettingsComponentHome::TearDown();
        host_.reset();
    }
    FakeLoader* Loader(const char* name) { return Add(new FakeLoader(QString::fromLatin1(name), log_)); }
    bool Current(const char* name) { return System::ComponentHasName(manager_->GetCurrentFrame(), name); }
    bool Settle(const char* name)
    {
        return TestSupport::WaitForEvents([&] { return Current(name) && !manager_->IsInputBlocked(); });
    }

    LoadLog log_;
    TestSupport::FakeCityFiles* files_ = nullptr;
    std::unique_ptr<QWidget> host_;
    MainSceneViewManager* manager_ = nullptr;
    CityOpeningFrame* opening_ = nullptr;
};

TEST_F(CityOpening, WithoutALoaderTheMainMenuComesAtOnce)
{
    manager_->ShowMainMenu(false);
    ASSERT_TRUE(Settle("main_menu_frame"));
    EXPECT_FALSE(opening_->NeedsOpening());
}

// The job runs on Qt's thread pool and reports through a queued signal.
TEST_F(CityOpening, ALoaderShowsTheOpeningScreenWhichRefusesBackAndLeavesNoHistory)
{
    FakeLoader* map = Loader("map");
    map->hold = true;
    manager_->ShowMainMenu(false);
    ASSERT_TRUE(Settle("out_of_history"));
    EXPECT_EQ(opening_->GetCaption().toString(), QStringLiteral("Demo City"));
    ASSERT_TRUE(TestSupport::WaitForEvents([&] { return map->started.load(); }));
    manager_->OnBack(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Current("out_of_history"));

    map->hold = false;
    ASSERT_TRUE(Settle("main_menu_frame"));
    EXPECT_EQ(log_.Names(), QStringList{"map"});
    EXPECT_FALSE(manager_->HasPreviousFrame());
}

TEST_F(CityOpening, LoadersRunInRegistryOrderAndFailuresAreLeftOutUntilTheNextCity)
{
    FakeLoader* first = Loader("first");
    FakeLoader* done = Loader("done");
    done->needLoad = false;
    FakeLoader* throwing = Loader("throwing");
    throwing->throws = true;
    FakeLoader* stubborn = Loader("stubborn");
    stubborn->stays = true;

    manager_->ShowMainMenu(false);
    ASSERT_TRUE(Settle("main_menu_frame"));   // the opening ends despite the two failures
    EXPECT_EQ(log_.Names(), (QStringList{"first", "throwing", "stubborn"}));
    EXPECT_FALSE(opening_->NeedsOpening());

    // Another city: the failed loaders are asked again.
    files_->OpenCity(QStringLiteral("/c/other.qzdat"));
    EXPECT_TRUE(opening_->NeedsOpening());
}

TEST_F(CityOpening, AJobStartedAgainCancelsTheOneBeforeWhichStopsAfterItsLoaderAndReportsNothing)
{
    FakeLoader* slow = Loader("slow");
    FakeLoader* second = Loader("second");
    slow->hold = true;
    int finished = 0;
    opening_->Job().Start([&] { ++finished; });
    ASSERT_TRUE(TestSupport::WaitForEvents([&] { return slow->started.load(); }));
    opening_->Job().Start([&] { ++finished; });
    // The new job meets "slow" still needing loading and waits in it too.
    ASSERT_TRUE(TestSupport::WaitForEvents([&] { return log_.Names().size() == 2; }));
    slow->hold = false;
    QThreadPool::globalInstance()->waitForDone();
    ASSERT_TRUE(TestSupport::WaitForEvents([&] { return finished == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(finished, 1);
    // The first worker stopped after "slow"; the second loaded "slow" and "second".
    EXPECT_EQ(log_.Names(), (QStringList{"slow", "slow", "second"}));
    EXPECT_FALSE(second->NeedLoad());
}

} // namespace
