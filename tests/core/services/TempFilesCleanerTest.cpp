// The temporary-file cleaner: patterns, ages, activation and the pool job.
#include "core/services/TempFilesCleaner.h"
#include "core/settings/ISettingEntry.h"
#include "location/device/DeviceManager.h"
#include "tests/core/settings/SettingsFixture.h"
#include "tests/support/WaitForEvents.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

namespace {

using Core::CleanDirInfo;
using Core::TempFilesCleaner;

constexpr int kMonth = 2592000;

void Touch(const QString& path, const QDateTime& modified = QDateTime())
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.flush();   // a later flush would stamp the time anew
    if (modified.isValid())
        file.setFileTime(modified, QFileDevice::FileModificationTime);
}

QStringList Files(const QString& dir)
{
    QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    return names;
}

bool Clean(QList<CleanDirInfo> dirs, const QDateTime& now)
{
    bool cancel = false;
    std::atomic<bool> stop{false};
    boost::shared_ptr<TempFilesCleaner::CleanResult> result;
    return TempFilesCleaner::CleanWorker(1, cancel, result, dirs, [now] { return now; }, stop);
}

} // namespace

TEST(TempFilesCleaner, DeletesOnlyOldMatchingFilesOfTheDirectoryItself)
{
    const QDateTime now = QDateTime::currentDateTime();
    const struct
    {
        int daysLater;
        QStringList left;
    } cases[] = {
        {29, {".hidden.tmp", "busy.tmp", "old.tmp", "sub.tmp", "tmp", "x.TMP", "x.Tmp"}},
        {31, {".hidden.tmp", "busy.tmp", "sub.tmp", "tmp", "x.Tmp"}},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        for (const char* name : {"old.tmp", "x.TMP", "x.Tmp", "tmp", ".hidden.tmp"})
            Touch(dir.filePath(name));
        // Still being written: modified a day before the cleaning.
        Touch(dir.filePath("busy.tmp"), now.addDays(c.daysLater - 1));
        ASSERT_TRUE(QDir(dir.path()).mkdir("sub.tmp"));
        Touch(dir.filePath("sub.tmp/inner.tmp"));

        TempFilesCleaner cleaner;
        ASSERT_TRUE(cleaner.AddCleanMask(dir.path(), "*.*tmp", kMonth));
        ASSERT_TRUE(cleaner.AddCleanMask(dir.path(), "*.*TMP", kMonth));
        EXPECT_TRUE(Clean(cleaner.Dirs(), now.addDays(c.daysLater)));
        EXPECT_EQ(Files(dir.path()), c.left) << c.daysLater;
        EXPECT_TRUE(QFile::exists(dir.filePath("sub.tmp/inner.tmp")));
    }
}

TEST(TempFilesCleaner, EitherMatchingPatternsAgeDeletes)
{
    QTemporaryDir dir;
    Touch(dir.filePath("a.tmp"));
    TempFilesCleaner cleaner;
    ASSERT_TRUE(cleaner.AddCleanMask(dir.path(), "*.tmp", 100 * 86400));
    ASSERT_TRUE(cleaner.AddCleanMask(dir.path(), "a.*", 86400));   // tried first, older than a day
    Clean(cleaner.Dirs(), QDateTime::currentDateTime().addDays(2));
    EXPECT_FALSE(QFile::exists(dir.filePath("a.tmp")));
    // Nothing happens without directories, or when stopped before the start.
    EXPECT_TRUE(Clean({}, QDateTime::currentDateTime()));
}

TEST(TempFilesCleaner, RegistersPatternsPerDirectoryText)
{
    TempFilesCleaner cleaner;
    EXPECT_TRUE(cleaner.AddCleanMask("/tmp/a", "*.x", 10));
    EXPECT_FALSE(cleaner.AddCleanMask("/tmp/a", "*.x", 20));
    EXPECT_TRUE(cleaner.AddCleanMask("/tmp/a", "*.y", 30));
    EXPECT_TRUE(cleaner.AddCleanMask("/tmp/a/", "*.x", 40));
    EXPECT_FALSE(cleaner.AddCleanMask("/tmp/b", "[", 50));
    const QList<CleanDirInfo>& dirs = cleaner.Dirs();
    ASSERT_EQ(dirs.size(), 3);
    EXPECT_EQ(dirs[0].dir, "/tmp/b");   // kept, without patterns
    EXPECT_TRUE(dirs[0].masks.isEmpty());
    EXPECT_EQ(dirs[1].dir, "/tmp/a/");
    EXPECT_EQ(dirs[2].dir, "/tmp/a");
    ASSERT_EQ(dirs[2].masks.size(), 2);
    EXPECT_EQ(dirs[2].masks[0].mask, "*.y");   // the last registered first
    EXPECT_EQ(dirs[2].masks[1].lifeTimeSeconds, 10);
}

class TempFilesCleanerComponent : public TestSupport::SettingsComponentHome
{
protected:
    // The cleaner with its settings, registered next to a device manager.
    TempFilesCleaner* Start(const QVariant& fuse, const QVariant& lifeTime)
    {
        const auto entry = Core::GetSettingEntry(QStringLiteral("TempFilesCleaner"), 1);
        if (fuse.isValid())
            entry->SetValue("FuseTimeSeconds", fuse);
        if (lifeTime.isValid())
            entry->SetValue("MaxFileLifeTimeSeconds", lifeTime);
        device_ = Add(new Mobility::DeviceManager);
        auto* cleaner = Add(new TempFilesCleaner);
        EXPECT_TRUE(TestSupport::WaitForEvents([cleaner] { return !cleaner->Dirs().isEmpty(); }));
        return cleaner;
    }
    Mobility::DeviceManager* device_ = nullptr;
};

TEST_F(TempFilesCleanerComponent, CleansTheTemporaryDirectoryAfterGoingToTheBackground)
{
    TempFilesCleaner* cleaner = Start(0, "not a number");
    EXPECT_EQ(cleaner->FuseTimeSeconds(), 0);
    EXPECT_EQ(cleaner->MaxFileLifeTimeSeconds(), kMonth);   // a bad value never means "everything"
    const QString temp = settings_->TempDir();
    ASSERT_EQ(cleaner->Dirs().size(), 1);
    EXPECT_EQ(cleaner->Dirs()[0].dir, temp);
    ASSERT_EQ(cleaner->Dirs()[0].masks.size(), 2);
    EXPECT_EQ(cleaner->Dirs()[0].masks[0].mask, "*.*TMP");

    Touch(QDir(temp).filePath("old.tmp"));
    Touch(QDir(temp).filePath("young.tmp"));
    cleaner->SetClockForTesting([] { return QDateTime::currentDateTime().addDays(31); });
    device_->SetApplicationActive(true);
    device_->SetApplicationActive(false);
    ASSERT_TRUE(TestSupport::WaitForEvents([&] { return !QFile::exists(QDir(temp).filePath("old.tmp")); }));
    ASSERT_TRUE(TestSupport::WaitForEvents([cleaner] { return !cleaner->IsRunning(); }));
}

TEST_F(TempFilesCleanerComponent, ActivationStopsTheFuseAndAJobCancelledBeforeItStartsStillEnds)
{
    TempFilesCleaner* cleaner = Start(1000, QVariant());
    EXPECT_EQ(cleaner->MaxFileLifeTimeSeconds(), kMonth);
    device_->SetApplicationActive(true);
    device_->SetApplicationActive(false);
    EXPECT_TRUE(cleaner->IsTimerActive());
    device_->SetApplicationActive(true);
    EXPECT_FALSE(cleaner->IsTimerActive());

    for (int i = 0; i < 20; ++i) {
        cleaner->OnClean();
        EXPECT_TRUE(cleaner->IsRunning());
        cleaner->OnClean();   // does nothing while one runs
        cleaner->OnAppActivate(true);
        ASSERT_TRUE(TestSupport::WaitForEvents([cleaner] { return !cleaner->IsRunning(); }));
    }
}
