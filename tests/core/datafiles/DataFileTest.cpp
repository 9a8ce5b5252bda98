#include "core/common/IDataFile.h"
#include "core/settings/ISettings.h"
#include "tests/core/settings/SettingsFixture.h"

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
    const auto make = [](const char* path, const char* name, const char* package) {
        Info info;
        info.path = path;
        info.name = name;
        info.package = Core::PackageVersion::Parse(package);
        return info;
    };
    QList<Info> files = {make("p1", "b", "Demo-1.0"), make("p2", "a", "Demo-2.0"), make("p3", "a", "Demo-1.0"),
                         make("p4", "c", "Demo-1.5")};
    std::sort(files.begin(), files.end(), &Info::PkgSort);
    QStringList order;
    for (const Info& info : files)
        order << info.path;
    EXPECT_EQ(order, (QStringList{"p2", "p4", "p3", "p1"}));
}

} // namespace
