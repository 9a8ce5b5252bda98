#include "core/datafiles/DataFilesValidator.h"
#include "core/packages/IPackageManager.h"
#include "tests/core/datafiles/DataFileFixture.h"
#include "tests/core/settings/SettingsFakes.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

using TestSupport::CityFile;

// Holds a worker thread until the test opens it, so that a run is certainly under way.
class Gate
{
public:
    void Close() { std::lock_guard<std::mutex> lock(mutex_); closed_ = true; }
    void Open()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = false;
        changed_.notify_all();
    }
    void Pass()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        waiting_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !closed_; });
        waiting_ = false;
    }
    bool WaitForWaiter()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20), [this] { return waiting_; });
    }

private:
    std::mutex mutex_;                  // guards closed_ and waiting_
    std::condition_variable changed_;
    bool closed_ = false;
    bool waiting_ = false;
};

class FakePackageManager : public TestSupport::FakeComponent<Core::IPackageManager>
{
public:
    FakePackageManager() : FakeComponent("packagemanager") {}
    boost::shared_ptr<Core::PackageInfo> GetShellPackage() override { return {}; }
    QStringList CheckRequirements(const Core::PackageDescription&, Core::PackageMapPtr&) override { return {}; }
    QString GetPlatform() override { return QStringLiteral("meego"); }
    Core::PackageMapPtr GetInstalledPackages(int flags) override
    {
        gate.Pass();
        lastFlags = flags;
        return boost::make_shared<Core::PackageMap>(packages);
    }
    void Install(const QString& key, const QString& path)
    {
        auto info = boost::make_shared<Core::PackageInfo>();
        info->installedPath = path;
        packages[key] = info;
    }
    Core::PackageMap packages;
    int lastFlags = 0;
    Gate gate;   // closed: the worker waits in GetInstalledPackages
};

class DataFilesValidatorTest : public TestSupport::DataFileHome
{
protected:
    void SetUp() override
    {
        DataFileHome::SetUp();
        manager_ = Add(new FakePackageManager);
    }
    void TearDown() override
    {
        manager_->gate.Open();   // a failed test must not leave a worker waiting
        DataFileHome::TearDown();
    }
    // Runs the event loop until `done` or a generous limit; the queued finish signal needs it.
    static void ProcessUntil(const std::function<bool()>& done)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    Core::PackageInfo Package(const QString& path)
    {
        Core::PackageInfo info;
        info.installedPath = path;
        return info;
    }
    FakePackageManager* manager_ = nullptr;
};

TEST_F(DataFilesValidatorTest, RecordsEachInstalledFile)
{
    CityFile badSpec;
    badSpec.badCrc = true;
    const QString good = WriteCity("good.qzdat");
    const QString bad = WriteCity("bad.qzdat", badSpec);
    manager_->Install("a", good);
    manager_->Install("b", bad);
    manager_->Install("c", good);   // a later key with the same path overwrites
    auto validator = dataFile_->CreateValidator();
    EXPECT_FALSE(validator->IsValid(Package(good))) << "nothing completed yet";

    validator->Validate();
    EXPECT_EQ(manager_->lastFlags, 1);
    EXPECT_TRUE(validator->IsValid(Package(good)));
    EXPECT_FALSE(validator->IsValid(Package(bad)));
    EXPECT_FALSE(validator->IsValid(Package(home_->File("other.qzdat"))));
    EXPECT_TRUE(dataFile_->IsDataFileMarkedDamaged(bad));
}

TEST_F(DataFilesValidatorTest, OnlyTheLatestRunReports)
{
    const QString good = WriteCity("good.qzdat");
    manager_->Install("a", good);
    auto validator = dataFile_->CreateValidator();
    int first = 0, second = 0;
    validator->ValidateAsync([&first] { ++first; });
    validator->ValidateAsync([&second] { ++second; });
    ProcessUntil([&] { return second > 0; });
    QCoreApplication::processEvents();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(validator->IsValid(Package(good)));
}

TEST_F(DataFilesValidatorTest, NoPackagesCompletesEmpty)
{
    auto validator = dataFile_->CreateValidator();
    int calls = 0;
    validator->ValidateAsync([&calls] { ++calls; });
    ProcessUntil([&] { return calls > 0; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(validator->IsValid(Package(QString())));
}

TEST_F(DataFilesValidatorTest, ANewRunKeepsThePreviousResultUntilItCompletes)
{
    const QString first = WriteCity("first.qzdat");
    const QString second = WriteCity("second.qzdat");
    manager_->Install("a", first);
    auto validator = dataFile_->CreateValidator();
    validator->Validate();
    ASSERT_TRUE(validator->IsValid(Package(first)));

    manager_->packages.clear();
    manager_->Install("b", second);
    manager_->gate.Close();
    int calls = 0;
    validator->ValidateAsync([&calls] { ++calls; });
    ASSERT_TRUE(manager_->gate.WaitForWaiter()) << "the run never started";
    EXPECT_TRUE(validator->IsValid(Package(first))) << "the previous result answers while the run is under way";
    EXPECT_FALSE(validator->IsValid(Package(second)));

    manager_->gate.Open();
    ProcessUntil([&] { return calls > 0; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(validator->IsValid(Package(first))) << "the new result replaces the old one whole";
    EXPECT_TRUE(validator->IsValid(Package(second)));
}

TEST_F(DataFilesValidatorTest, SynchronousRunDoesNotCallTheFinishCallback)
{
    const QString first = WriteCity("first.qzdat");
    const QString second = WriteCity("second.qzdat");
    auto validator = dataFile_->CreateValidator();
    int calls = 0;
    validator->ValidateAsync([&calls] { ++calls; });
    ProcessUntil([&] { return calls > 0; });
    ASSERT_EQ(calls, 1);
    ASSERT_FALSE(validator->IsValid(Package(first)));

    manager_->Install("a", first);
    manager_->Install("b", second);
    validator->Validate();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(validator->IsValid(Package(first)));
    EXPECT_TRUE(validator->IsValid(Package(second)));
}

} // namespace
