// Deleting a city data file through the data-file component reaches the device manager and the
// packages-list keeper.
#include "tests/core/datafiles/DataFileFixture.h"

#include "core/common/IDeviceManager.h"
#include "tests/location/device/NullDeviceManager.h"
#include "statistics/IPackagesListKeeper.h"

#include <vector>

namespace {

class FakeDeviceManager : public System::QZComponentBase, public TestSupport::NullDeviceManager
{
public:
    FakeDeviceManager() : QZComponentBase("FakeDeviceManager") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Mobility::IDeviceManager>(this);
    }
    void NotifyFileChanged(const QString& path) override { changed.push_back(path); }

    std::vector<QString> changed;
};

class FakeKeeper : public System::QZComponentBase, public Statistics::IPackagesListKeeper
{
public:
    FakeKeeper() : QZComponentBase("FakeKeeper") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Statistics::IPackagesListKeeper>(this);
    }
    void OnDataFileRemoved() override { ++removals; }

    int removals = 0;
};

class DataFileRemovedNoticeTest : public TestSupport::DataFileHome
{
protected:
    void SetUp() override
    {
        DataFileHome::SetUp();
        devices_ = Add(new FakeDeviceManager);
        keeper_ = Add(new FakeKeeper);
    }

    FakeDeviceManager* devices_ = nullptr;
    FakeKeeper* keeper_ = nullptr;
};

TEST_F(DataFileRemovedNoticeTest, ADeletedFileReachesTheDeviceManagerAndTheKeeper)
{
    const QString city = WriteCity("city.qzdat");
    dataFile_->DeleteDataFile(city);
    ASSERT_FALSE(QFile::exists(city));
    EXPECT_EQ(devices_->changed, std::vector<QString>{city});
    EXPECT_EQ(keeper_->removals, 1);
}

TEST_F(DataFileRemovedNoticeTest, AFailedDeletionTellsNobody)
{
    const QString outside = WriteCity("city.qzdat", TestSupport::CityFile(), home_->File("private"));
    const QString notData = WriteCity("city.txt");
    const QString missing = home_->File("missing.qzdat");
    const QString folder = cityDir_ + "/folder.qzdat";
    QDir().mkpath(folder);
    for (const QString& path : {missing, outside, notData, folder})
        dataFile_->DeleteDataFile(path);
    EXPECT_TRUE(QFile::exists(outside) && QFile::exists(notData) && QFile::exists(folder));
    EXPECT_TRUE(devices_->changed.empty());
    EXPECT_EQ(keeper_->removals, 0);
}

} // namespace
