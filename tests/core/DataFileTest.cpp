#include "core/IDataFile.h"
#include "core/ISettings.h"
#include "platform/UrlOpener.h"
#include "tests/core/SettingsFixture.h"

#include <QDate>

#include <algorithm>

namespace {

double Day(int y, int m, int d)
{
    return QDate(1899, 12, 30).daysTo(QDate(y, m, d));
}

TEST(CheckDataFileDates, ComparesWithTheAcceptedRangeNewestFirst)
{
    struct Case
    {
        double newest, oldest;
        int status;
    };
    const Case cases[] = {
        {Day(2014, 1, 1), Day(2014, 1, 1), 1},
        {Day(2014, 12, 15), Day(2013, 3, 15), 1},          // both bounds are accepted
        {Day(2014, 12, 15) + 0.5, Day(2014, 1, 1), 3},     // the fraction counts
        {Day(2013, 3, 15) - 0.25, Day(2013, 3, 15) - 0.25, 2},
        {Day(2015, 1, 1), Day(2000, 1, 1), 3},             // too new is tested first
        {41988, 41348, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Core::CheckDataFileDates(c.newest, c.oldest), c.status) << c.newest << " " << c.oldest;
}

TEST(PkgSort, GreatestPackageFirstThenByName)
{
    using Info = Core::IDataFileList::FileInfo;
    QList<Info> files = {{"p1", "b", "1.0"}, {"p2", "a", "2.0"}, {"p3", "a", "1.0"}, {"p4", "c", "1.5"}};
    std::sort(files.begin(), files.end(), &Info::PkgSort);
    QStringList order;
    for (const Info& info : files)
        order << info.path;
    EXPECT_EQ(order, (QStringList{"p2", "p4", "p3", "p1"}));
}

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

TEST(RunDelayedInstall, OpensThePendingPackageAsAFileUrl)
{
    auto recorder = std::make_shared<UrlRecorder>();
    Platform::ScopedService<Platform::UrlOpener, Platform::IUrlOpener> installed(recorder);

    Core::SetDelayedInstallPackage(QString());
    EXPECT_FALSE(RunDelayedInstall());
    EXPECT_TRUE(recorder->opened.isEmpty());

    Core::SetDelayedInstallPackage(QStringLiteral("/tmp/pkg/tuvo.deb"));
    EXPECT_TRUE(RunDelayedInstall());
    ASSERT_EQ(recorder->opened.size(), 1);
    EXPECT_EQ(recorder->opened[0].toString(), QStringLiteral("file:///tmp/pkg/tuvo.deb"));
    EXPECT_EQ(recorder->opened[0].toLocalFile(), QStringLiteral("/tmp/pkg/tuvo.deb"));

    recorder->answer = false;   // refused: logged, still counted as handed over
    EXPECT_TRUE(RunDelayedInstall());
    Core::SetDelayedInstallPackage(QString());
}

class StartupInstallTest : public TestSupport::SettingsComponentHome
{
};

TEST_F(StartupInstallTest, PendingPackagesAreTakenOutOfTheSettings)
{
    auto entry = Core::GetSettingEntry(QStringLiteral("DelayedPkgs"), Core::ScopeUser);
    EXPECT_FALSE(IsStartupInstallPending()) << "nothing set aside";

    const QString package = home_->Write(QStringLiteral("pkg/city.pkg"), "x");
    entry->SetString(QStringLiteral("path"), package);
    entry->SetString(QStringLiteral("version"), QStringLiteral("3"));
    EXPECT_TRUE(IsStartupInstallPending());
    EXPECT_FALSE(entry->Contains(QStringLiteral("path")));
    EXPECT_FALSE(entry->Contains(QStringLiteral("version")));
    EXPECT_FALSE(IsStartupInstallPending()) << "looked at once";

    entry->SetString(QStringLiteral("path"), home_->File(QStringLiteral("pkg/gone.pkg")));
    EXPECT_FALSE(IsStartupInstallPending()) << "a package file that is gone cannot be installed";
}

} // namespace
