// The packages-list keeper forms this month's and the previous month's package lists.
#include "tests/core/datafiles/DataFileFixture.h"

#include "statistics/PackagesListKeeper.h"

namespace {

using TestSupport::CityFile;

class PackagesListKeeperTest : public TestSupport::DataFileHome
{
protected:
    void SetUp() override
    {
        DataFileHome::SetUp();
        keeper_ = Add(new Statistics::PackagesListKeeper([this] { return now_; }));
        stats_ = Core::GetSettingEntry(QStringLiteral("Statistics"), Core::ScopeGlobal);
        ASSERT_TRUE(stats_);
    }

    static qint64 Seconds(const QDate& date) { return QDateTime(date, QTime(12, 0)).toSecsSinceEpoch(); }
    void Store(const char* key, const QVariant& value) { stats_->SetValue(QString::fromLatin1(key), value); }
    QString List(const char* key) { return stats_->GetString(QString::fromLatin1(key)); }
    qint64 Date(const char* key) { return stats_->GetLongLong(QString::fromLatin1(key)); }

    QDateTime now_ = QDateTime(QDate(2014, 6, 10), QTime(12, 0));
    Statistics::PackagesListKeeper* keeper_ = nullptr;
    boost::shared_ptr<Core::ISettingEntry> stats_;
};

TEST_F(PackagesListKeeperTest, DeletingACityLeavesTheOthersAsThisMonthsList)
{
    CityFile other;
    other.package = L"Other-2.0";
    const QString demo = WriteCity("demo.qzdat");
    WriteCity("other.qzdat", other);
    dataFile_->DeleteDataFile(demo);
    EXPECT_EQ(List("PkgsInThisMonth_List"), QStringLiteral("Other-2.0"));
    EXPECT_EQ(Date("PkgsInThisMonth_Date"), now_.toSecsSinceEpoch());
    EXPECT_FALSE(stats_->Contains(QStringLiteral("PkgsInPrevMonth_List"))) << "first update: no month change";

    Store("PkgsInThisMonth_List", "Sentinel-1.0");
    dataFile_->DeleteDataFile(cityDir_ + "/missing.qzdat");
    EXPECT_EQ(List("PkgsInThisMonth_List"), QStringLiteral("Sentinel-1.0")) << "a failed deletion forms nothing";
}

TEST_F(PackagesListKeeperTest, ANewMonthMovesTheStoredListToThePreviousMonth)
{
    struct Case
    {
        const char* what;
        QString stored;
        QDate storedDate;
        QString expectedPrevious;
        qint64 expectedPreviousDate;
    };
    const qint64 oldDate = Seconds(QDate(2014, 3, 1));
    const Case cases[] = {
        {"new month", "Demo-1.0;Old-1.0", QDate(2014, 5, 20), "Demo-1.0;Old-1.0", Seconds(QDate(2014, 5, 20))},
        {"new month, nothing stored", "", QDate(2014, 5, 20), "Kept-1.0", oldDate},
        {"same month a year ago", "Demo-1.0;Old-1.0", QDate(2013, 6, 20), "Kept-1.0", oldDate},
        {"same month", "Demo-1.0;Old-1.0", QDate(2014, 6, 1), "Kept-1.0", oldDate},
    };
    const QString demo = WriteCity("demo.qzdat");
    for (const Case& c : cases) {
        QFile::copy(demo, cityDir_ + "/copy.qzdat");
        Store("PkgsInThisMonth_List", c.stored);
        Store("PkgsInThisMonth_Date", Seconds(c.storedDate));
        Store("PkgsInPrevMonth_List", "Kept-1.0");
        Store("PkgsInPrevMonth_Date", oldDate);
        dataFile_->DeleteDataFile(cityDir_ + "/copy.qzdat");
        EXPECT_EQ(List("PkgsInPrevMonth_List"), c.expectedPrevious) << c.what;
        EXPECT_EQ(Date("PkgsInPrevMonth_Date"), c.expectedPreviousDate) << c.what;
        EXPECT_EQ(List("PkgsInThisMonth_List"), QStringLiteral("Demo-1.0")) << c.what;
        EXPECT_EQ(Date("PkgsInThisMonth_Date"), now_.toSecsSinceEpoch()) << c.what;
    }
}

TEST_F(PackagesListKeeperTest, NoCityLeftGivesAnEmptyList)
{
    Store("PkgsInThisMonth_List", "Demo-1.0");
    dataFile_->DeleteDataFile(WriteCity("demo.qzdat"));
    EXPECT_TRUE(stats_->Contains(QStringLiteral("PkgsInThisMonth_List")));
    EXPECT_EQ(List("PkgsInThisMonth_List"), QString());
}

} // namespace
