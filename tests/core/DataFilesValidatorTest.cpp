#include "core/DataFilesValidator.h"
#include "core/IPackageManager.h"
#include "tests/core/DataFileFixture.h"
#include "tests/core/SettingsFakes.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

using TestSupport::CityFile;

class FakePackageManager : public TestSupport::FakeComponent<Core::IPackageManager>
{
public:
    FakePackageManager() : FakeComponent("packagemanager") {}
    boost::shared_ptr<Core::PackageInfo> GetShellPackage() override { return {}; }
    QStringList CheckRequirements(const Core::PackageDescription&, Core::PackageMapPtr&) override { return {}; }
    QString GetPlatform() override { return QStringLiteral("meego"); }
    Core::PackageMapPtr GetInstalledPackages(int flags) override
    {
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
};

class DataFilesValidatorTest : public TestSupport::DataFileHome
{
protected:
    void SetUp() override
    {
        DataFileHome::SetUp();
        manager_ = Add(new FakePackageManager);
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

} // namespace
