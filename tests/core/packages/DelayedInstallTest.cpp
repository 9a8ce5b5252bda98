#include "core/packages/DelayedInstall.h"
#include "core/settings/ISettings.h"
#include "core/packages/PackageInfo.h"
#include "core/packages/PackageManager.h"
#include "platform/UrlOpener.h"
#include "tests/core/settings/SettingsFixture.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using Core::PackageInstallInfo;

namespace {

class UrlRecorder : public Platform::IUrlOpener
{
public:
    bool OpenUrl(const QUrl& url) override
    {
        opened << url;
        return answer;
    }
    QList<QUrl> opened;
    bool answer = true;
};

// Settings with a city and a temporary directory, the package manager and "DelayedPkgs".
class DelayedInstallTest : public TestSupport::SettingsComponentHome
{
protected:
    void SetUp() override
    {
        SettingsComponentHome::SetUp();
        QDir().mkpath(home_->File("cities"));
        settings_->SetCityDir(home_->File("cities"));
        temp_ = settings_->TempDir();
        Add(new Core::PackageManager);
        entry_ = Core::GetSettingEntry("DelayedPkgs", Core::ScopeGlobal);
        ASSERT_TRUE(entry_);
        Core::DelayedInstallPath.clear();
    }

    void TearDown() override
    {
        Core::DelayedInstallPath.clear();
        SettingsComponentHome::TearDown();
    }

    QString TempFile(const QString& name, const QByteArray& content = "x")
    {
        const QString path = temp_ + QDir::separator() + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(content);
        return path;
    }

    // Writes a record's group; keys whose value is null are left out.
    void WriteGroup(const QString& group, const QMap<QString, QVariant>& keys)
    {
        entry_->BeginGroup(group);
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            if (!it.value().isNull())
                entry_->SetValue(it.key(), it.value());
        entry_->EndGroup();
    }

    QString temp_;
    Core::ISettingEntryPtr entry_;
};

TEST_F(DelayedInstallTest, RecordsRoundTripThroughTheSettingsAndLeaveThem)
{
    PackageInstallInfo moscow;
    moscow.key = "Moscow";
    moscow.file = "Moscow.qzdat";
    moscow.dnl = temp_ + "/Moscow-14.6.lzma.kxpkgtmp";
    moscow.cur = "";
    moscow.package = Core::PackageVersion::Parse("Moscow-14.6");
    moscow.fmt = 2;
    moscow.size = 5000;
    Core::SaveDelayedPackages({moscow});

    std::vector<PackageInstallInfo> records;
    Core::LoadDelayedPackages(records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].key, "Moscow");
    EXPECT_EQ(records[0].file, "Moscow.qzdat");
    EXPECT_EQ(records[0].dnl, moscow.dnl);
    EXPECT_EQ(records[0].fmt, 2);
    EXPECT_EQ(records[0].size, 5000);
    EXPECT_EQ(Core::PackageInfo::ToString(records[0].package), "Moscow-14.6");
    EXPECT_TRUE(entry_->ChildGroups().isEmpty()) << "loaded records leave the settings";
}

TEST_F(DelayedInstallTest, BrokenRecordsAreDroppedWithTheirDownloads)
{
    struct Case
    {
        const char* group;
        const char* missing;
        bool loads;
        bool downloadDeleted;
    } cases[] = {
        {"noCur", "cur", false, true},   {"noFile", "file", false, false}, {"noSize", "size", false, true},
        {"noName", "package_name", true, false}, {"complete", "", true, false},
    };
    QMap<QString, QString> downloads;
    for (const Case& c : cases) {
        const QString dnl = TempFile(QString(c.group) + ".kxpkgtmp");
        downloads[c.group] = dnl;
        QMap<QString, QVariant> keys{{"file", "f"}, {"dnl", dnl}, {"cur", ""}, {"fmt", 2}, {"size", 10}, {"package_name", "Omsk-1.0"}};
        keys.remove(c.missing);
        WriteGroup(c.group, keys);
    }
    const QString outside = home_->Write("elsewhere/keep.kxpkgtmp", "x");
    WriteGroup("hostile", {{"file", "f"}, {"dnl", outside}});

    std::vector<PackageInstallInfo> records;
    records.push_back(PackageInstallInfo());
    Core::LoadDelayedPackages(records);
    QStringList loaded;
    for (const PackageInstallInfo& r : records)
        loaded << r.key;
    for (const Case& c : cases) {
        EXPECT_EQ(loaded.contains(c.group), c.loads) << c.group;
        EXPECT_EQ(!QFileInfo::exists(downloads[c.group]), c.downloadDeleted) << c.group;
    }
    for (const PackageInstallInfo& r : records)
        EXPECT_EQ(r.package.valid, r.key != "noName") << r.key.toStdString();
    EXPECT_TRUE(QFileInfo::exists(outside)) << "a download outside the package directories is never deleted";
    EXPECT_TRUE(entry_->ChildGroups().isEmpty());
}

TEST_F(DelayedInstallTest, StartUpWithNothingRecorded)
{
    WriteGroup("Moscow", {{"file", "f"}});
    EXPECT_FALSE(Core::ProcessDelayedPackages());
    EXPECT_TRUE(entry_->ChildGroups().isEmpty()) << "without a recorded shell the waiting records are dropped";
}

TEST_F(DelayedInstallTest, StartUpAfterTheShellWasInstalled)
{
    const QString package = TempFile("pkg.deb");
    const QString hash = TempFile("pkg.plain.hash");
    entry_->SetString("path", package);
    entry_->SetString("version", "tuvoMobile~meego-3.19.4");
    WriteGroup("Moscow", {{"file", "f"}});
    EXPECT_TRUE(Core::ProcessDelayedPackages());
    EXPECT_FALSE(QFileInfo::exists(package));
    EXPECT_FALSE(QFileInfo::exists(hash));
    EXPECT_FALSE(entry_->Contains("path"));
    EXPECT_FALSE(entry_->Contains("version"));
    EXPECT_EQ(entry_->ChildGroups(), QStringList{"Moscow"}) << "kept for the installation screen";
    EXPECT_FALSE(Core::ProcessDelayedPackages()) << "nothing recorded any more";
}

TEST_F(DelayedInstallTest, StartUpWhenTheShellWasNotInstalled)
{
    const QString package = TempFile("pkg.deb");
    entry_->SetString("path", package);
    entry_->SetString("version", "tuvoMobile~meego-3.19.5");
    WriteGroup("Moscow", {{"file", "f"}});
    EXPECT_FALSE(Core::ProcessDelayedPackages());
    EXPECT_FALSE(QFileInfo::exists(package));
    EXPECT_TRUE(QFileInfo::exists(temp_ + QDir::separator() + "pkg.plain.kxpkgtmp")) << "a partial download again";
    EXPECT_TRUE(entry_->ChildGroups().isEmpty());
}

TEST_F(DelayedInstallTest, StartUpTouchesNothingOutsideThePackageDirectories)
{
    const QString outside = home_->Write("elsewhere/pkg.deb", "x");
    entry_->SetString("path", outside);
    entry_->SetString("version", "tuvoMobile~meego-3.19.4");
    Core::ProcessDelayedPackages();
    EXPECT_TRUE(QFileInfo::exists(outside));
    entry_->SetString("path", outside);
    entry_->SetString("version", "garbage");
    Core::ProcessDelayedPackages();
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_FALSE(QFileInfo::exists(home_->File("elsewhere/pkg.plain.kxpkgtmp")));
}

TEST_F(DelayedInstallTest, DelayingTheShellRenamesAndRecordsIt)
{
    auto shell = boost::make_shared<Core::PackageInfo>();
    shell->fileName = "tuvo.deb";
    shell->availableVersion = Core::PackageVersion::Parse("tuvoMobile~meego-3.19.5");
    shell->downloadFile = Core::PackageFile{1, "tuvoMobile~meego-3.19.5.plain", 3};
    EXPECT_FALSE(Core::DelayShellInstall(shell, {})) << "nothing downloaded";
    EXPECT_TRUE(Core::DelayedInstallPath.isEmpty());
    EXPECT_FALSE(entry_->Contains("path"));

    const QString download = TempFile("tuvoMobile~meego-3.19.5.plain.kxpkgtmp", "abc");
    TempFile("tuvo.deb", "old");
    PackageInstallInfo waiting;
    waiting.key = "Omsk";
    ASSERT_TRUE(Core::DelayShellInstall(shell, {waiting}));
    const QString target = temp_ + QDir::separator() + "tuvo.deb";
    EXPECT_EQ(Core::DelayedInstallPath, target);
    EXPECT_FALSE(QFileInfo::exists(download));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "abc");
    EXPECT_EQ(entry_->GetString("path"), target);
    EXPECT_EQ(entry_->GetString("version"), "tuvoMobile~meego-3.19.5");
    EXPECT_EQ(entry_->ChildGroups(), QStringList{"Omsk"});

    TempFile("tuvoMobile~meego-3.19.5.plain.kxpkgtmp", "abc");
    shell->fileName = "../../evil.deb";
    EXPECT_FALSE(Core::DelayShellInstall(shell, {}));
    EXPECT_TRUE(Core::DelayedInstallPath.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home_->File("evil.deb")));
}

TEST_F(DelayedInstallTest, ShutDownOpensTheRecordedFile)
{
    auto recorder = std::make_shared<UrlRecorder>();
    Platform::ScopedService<Platform::UrlOpener, Platform::IUrlOpener> installed(recorder);
    EXPECT_FALSE(RunDelayedInstall());
    EXPECT_TRUE(recorder->opened.isEmpty());

    Core::DelayedInstallPath = "/tmp/pkg/tuvo.deb";
    EXPECT_TRUE(RunDelayedInstall());
    ASSERT_EQ(recorder->opened.size(), 1);
    EXPECT_EQ(recorder->opened[0].toString(), "file:///tmp/pkg/tuvo.deb");
    recorder->answer = false;
    EXPECT_TRUE(RunDelayedInstall()) << "a refusal is only logged";
}

TEST_F(DelayedInstallTest, RecordOfAnInterruptedCityDownload)
{
    Core::PackageInfo city;
    Core::PackageInfo::SetCategory(city, "VortMobileCity", "City");
    city.fileName = "Moscow.qzdat";
    city.dataSize = 5000;
    city.availableVersion = Core::PackageVersion::Parse("Moscow-14.6");
    city.downloadFile = Core::PackageFile{2, "Moscow-14.6.lzma", 1000};
    PackageInstallInfo record;
    EXPECT_FALSE(record.InitFromDownload(city)) << "no partial download";
    EXPECT_EQ(record.size, 5000) << "the real size is recorded";
    EXPECT_EQ(record.file, "Moscow.qzdat");

    TempFile("Moscow-14.6.lzma.kxpkgtmp");
    ASSERT_TRUE(record.InitFromDownload(city));
    EXPECT_EQ(record.fmt, 2);
    EXPECT_EQ(record.dnl, Core::PackageInfo::TempDownloadPath(city));

    city.installedPath = "/c/Moscow.qzdat";
    EXPECT_FALSE(record.InitFromDownload(city)) << "an installed file without a valid version";
    Core::PackageInfo shell;
    shell.downloadFile = city.downloadFile;
    EXPECT_FALSE(record.InitFromDownload(shell)) << "not a city package";
}

} // namespace
