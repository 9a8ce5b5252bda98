#include "core/packages/PackageInfo.h"
#include "core/packages/PackageManager.h"
#include "tests/core/packages/PackageXml.h"
#include "tests/core/settings/SettingsFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using Core::PackageDescription;
using Core::PackageFile;
using Core::PackageInfo;
using Core::PackageVersion;

namespace {

PackageDescription Read(const QByteArray& xml)
{
    return PackageDescription(xml.constData());
}

QByteArray Replaced(const char* from, const char* to)
{
    QByteArray xml = TestSupport::PackageXml();
    EXPECT_TRUE(xml.contains(from)) << from;
    return xml.replace(from, to);
}

} // namespace

TEST(PackageDescription, ReadsACompleteDescription)
{
    const PackageDescription d = Read(TestSupport::PackageXml());
    ASSERT_TRUE(d.IsValid()) << d.error.toString().toStdString();
    EXPECT_EQ(d.formatVersion, "3");
    EXPECT_EQ(d.fullName, "Moscow-14.6");
    EXPECT_EQ(d.fileName, "Moscow.qzdat");
    EXPECT_EQ(d.issueDate, "2014-06-01");
    EXPECT_EQ(d.dataSize, 5000) << "the data size is kept for the installation record";
    EXPECT_EQ(d.lzmaSize, 1000);
    EXPECT_EQ(d.plainSize, 4000);
    EXPECT_EQ(d.features, QStringList{"MoscowData-14.6"}) << "a feature without text is skipped";
    ASSERT_EQ(d.requirements.size(), 1) << "a requirement without operator is skipped";
    EXPECT_EQ(d.requirements[0].op, "gteq");
    EXPECT_EQ(d.requirements[0].package, "VortMobile-3.19");
    EXPECT_EQ(d.platforms, std::set<QString>{"meego"});
    EXPECT_EQ(d.packageLanguages.value("ru"), "Russian");
    EXPECT_TRUE(d.packageLanguages.contains("en"));
    EXPECT_EQ(d.languageSet, (QSet<QString>{"", "ru"}));
    EXPECT_EQ(d.languages.value("").author, "Vellumark");
    EXPECT_EQ(d.languages.value("").categories.value("VortMobileCity"), "City database");
    EXPECT_EQ(d.languages.value("ru").title, QString::fromUtf8("Москва"));
    EXPECT_EQ(d.languages.value("ru").categories.value("VortMobileCity"), "") << "missing description";
    EXPECT_DOUBLE_EQ(d.minLon, 37);
    EXPECT_DOUBLE_EQ(d.maxLon, 38);
    EXPECT_DOUBLE_EQ(d.minLat, 55);
    EXPECT_DOUBLE_EQ(d.maxLat, 56);
    ASSERT_EQ(d.settlements.size(), 3);
    EXPECT_EQ(d.settlements[0].countries, (std::set<QString>{"ua", "by"}));
    EXPECT_EQ(d.settlements[0].importance, 3);
    EXPECT_EQ(d.settlements[0].languages, (QSet<QString>{"en", "ru"}));
    EXPECT_EQ(d.settlements[1].countries, std::set<QString>{"ru"}) << "no country attribute";
    EXPECT_EQ(d.settlements[1].importance, 2);
    EXPECT_EQ(d.countries, (std::set<QString>{"by", "ru", "ua"}));
    EXPECT_TRUE(d.HasCountry("ua"));
    EXPECT_FALSE(d.HasCountry("de"));
    EXPECT_TRUE(d.hasPrimarySettlement);
    EXPECT_TRUE(d.hasSecondarySettlement);
}

TEST(PackageDescription, BrokenDescriptionsGiveTheirErrorAndKeepWhatWasRead)
{
    struct Case
    {
        const char* from;
        const char* to;
        const char* error;
    } cases[] = {
        {"version=\"3\"", "version=\"2\"", "Invalid version"},
        {"version=\"3\"", "", "Invalid version"},
        {"<full_name>Moscow-14.6</full_name>", "", "Element \"full_name\" not found"},
        {"<file_name>Moscow.qzdat</file_name>", "<file_name/>", "Element \"file_name\" not found"},
        {"<issue_date>2014-06-01</issue_date>", "", "Element \"issue_date\" not found"},
        {"<data_size>5000</data_size>", "", "Element \"data_size\" not found"},
        {"<lzma_size>1000</lzma_size>", "", "Element \"lzma_size\" not found"},
        {"<plain_size>4000</plain_size>", "", "Element \"plain_size\" not found"},
        {"<title>Moscow city</title>", "", "Element \"title\" not found"},
        {"<issue>June</issue><author>Vellumark</author>", "<author>Vellumark</author>", "Element \"issue\" not found"},
        {"<author>Vellumark</author>", "", "Element \"author\" not found"},
        {"<author>V</author>", "", "Element \"author\" not found"},
        {" lat2=\"55\"", "", "Element \"map_bounds\" does not contain all necessary parameters"},
        {"lon1=\"38\"", "lon1=\"180.2\"", "Element \"map_bounds\" values don't contain correct values."},
        {"lat2=\"55\"", "lat2=\"-90.2\"", "Element \"map_bounds\" values don't contain correct values."},
        {"lat1=\"56\"", "lat1=\"north\"", "Element \"map_bounds\" values don't contain correct values."},
        {"lon2=\"37\"", "lon2=\"nan\"", "Element \"map_bounds\" values don't contain correct values."},
        {"value=\"Zelenograd\"", "value=\"\"", "Empty settlement title found."},
        {"<settlement_title lang=\"en\" value=\"Zelenograd\"/>", "", "Settlement entry without title found."},
        // Names become file names below the package directories.
        {"<file_name>Moscow.qzdat", "<file_name>../Moscow.qzdat", "Invalid file name"},
        {"<file_name>Moscow.qzdat", "<file_name>/etc/Moscow.qzdat", "Invalid file name"},
        {"<file_name>Moscow.qzdat", "<file_name>a\\Moscow.qzdat", "Invalid file name"},
        {"<full_name>Moscow-14.6", "<full_name>../../Moscow-14.6", "Invalid file name"},
    };
    for (const Case& c : cases) {
        const PackageDescription d = Read(Replaced(c.from, c.to));
        EXPECT_FALSE(d.IsValid()) << c.to;
        EXPECT_EQ(d.error.toString(), QString::fromUtf8(c.error)) << c.from << " -> " << c.to;
    }
    const PackageDescription noPlain = Read(Replaced("<plain_size>4000</plain_size>", ""));
    EXPECT_EQ(noPlain.fullName, "Moscow-14.6");
    EXPECT_EQ(noPlain.fileName, "Moscow.qzdat");
    EXPECT_EQ(noPlain.issueDate, "2014-06-01");
    EXPECT_EQ(noPlain.lzmaSize, 1000);
    const PackageDescription badSettlement = Read(Replaced("value=\"Zelenograd\"", "value=\"\""));
    EXPECT_EQ(badSettlement.settlements.size(), 1) << "the broken settlement and those after it are not kept";
    EXPECT_TRUE(badSettlement.hasPrimarySettlement) << "derived fields are computed after a late error";
    const PackageDescription badRoot = Read(Replaced("<author>Vellumark</author>", ""));
    EXPECT_EQ(badRoot.languages.value("").title, "Moscow city") << "the default block is stored with its error";
}

TEST(PackageDescription, NoDataMalformedXmlAndNoRootAreErrors)
{
    EXPECT_EQ(PackageDescription(nullptr).error.toString(), "No data");
    // A parse error is TinyXML's own description of the fault.
    const QByteArray tooDeep = QByteArray("<package version=\"3\">") + QByteArray("<x>").repeated(100000);
    struct Case
    {
        QByteArray xml;
        const char* error;
    } cases[] = {
        {"", "Error document empty."},
        {"\xff\xfe<", "Error document empty."},
        {"text only", "Error document empty."},
        {"<package version=\"3\">", "Error reading Element value."},
        {"<a><b></a>", "Error reading end tag."},
        {"<a x=\"1\" x=\"2\"/>", "Error parsing Element."},
        {"<a x></a>", "Error reading Attributes."},
        {"<a", "Failed to read Element name"},
        {"<!-- only a comment -->", "No root element"},
        // Deeper than the reader follows: refused before the parser's recursion can run out of stack.
        {tooDeep, "Error parsing Element."},
    };
    for (const Case& c : cases) {
        const PackageDescription d = Read(c.xml);
        EXPECT_FALSE(d.IsValid()) << c.xml.left(40).constData();
        EXPECT_EQ(d.error.toString(), QString::fromUtf8(c.error)) << c.xml.left(40).constData();
        EXPECT_TRUE(d.fullName.isEmpty());
    }
    // A text that ends inside a UTF-8 sequence ends there: what lies in memory past its end
    // (here the rest of a sound description) is never read.
    QByteArray cut = TestSupport::PackageXml();
    cut.insert(cut.indexOf("</full_name>"), QByteArray("\xf0") + QByteArray(3, '\0'));
    EXPECT_EQ(Read(cut).error.toString(), "Error reading Element value.");
    const QByteArray nested = QByteArray("<x>").repeated(100) + QByteArray("</x>").repeated(100);
    EXPECT_TRUE(Read(Replaced("<features>", nested + "<features>")).IsValid()) << "ordinary nesting is read";
    EXPECT_TRUE(Read(Replaced("lon1=\"38\"", "lon1=\"180.1\"")).IsValid()) << "bounds are inclusive";
    EXPECT_TRUE(Read(Replaced("<data_size>5000", "<data_size>lots")).IsValid()) << "a size that is no number reads 0";
}

TEST(PackageDescription, SearchAndTitles)
{
    const PackageDescription d = Read(TestSupport::PackageXml());
    for (const char* text : {"mos", "MOSCOW", "Zel", "city", "new mos", "Моск"})
        EXPECT_TRUE(d.Matches(QString::fromUtf8(text))) << text;
    for (const char* text : {"oscow", "grad", "x"})
        EXPECT_FALSE(d.Matches(QString::fromUtf8(text))) << text;
    EXPECT_EQ(d.SettlementTitles(0, -1), "Moscow, Zelenograd, New Moscow");
    EXPECT_EQ(d.SettlementTitles(3, -1), "Moscow, New Moscow");
    EXPECT_EQ(d.SettlementTitles(0, 1), "Moscow");
    EXPECT_EQ(d.SettlementTitles(2, 0), "");
}

TEST(PackageInfo, DisplayTextsAndCategories)
{
    const PackageInfo defaults;
    EXPECT_EQ(defaults.error.toString(), "No data");
    EXPECT_FALSE(defaults.availableVersion.valid);
    EXPECT_EQ(defaults.downloadFile.format, 0);
    EXPECT_EQ(defaults.downloadFile.size, -1);
    EXPECT_FALSE(PackageInfo::IsCityPackage(defaults));

    PackageInfo city;
    static_cast<PackageDescription&>(city) = Read(TestSupport::PackageXml());
    EXPECT_EQ(PackageInfo::CityTitle(city), "Moscow, New Moscow") << "primary settlements name a city";
    EXPECT_TRUE(PackageInfo::IsCityPackage(city));
    EXPECT_EQ(PackageInfo::Author(city), "Vellumark");

    PackageInfo plain;
    static_cast<PackageDescription&>(plain) = Read(Replaced("importance=\" Primary\"", "").replace("importance=\"primary\"", ""));
    EXPECT_EQ(PackageInfo::CityTitle(plain), "Moscow city");
    EXPECT_TRUE(PackageInfo::TitleLess(plain, city));
    PackageInfo::SetCategory(plain, "extra", "Extra");
    EXPECT_EQ(plain.languages.value("ru").categories.value("extra"), "Extra");
    EXPECT_EQ(plain.languages.value("").categories.value("extra"), "Extra");
}

TEST(PackageInfo, FileNames)
{
    PackageInfo city;
    static_cast<PackageDescription&>(city) = Read(TestSupport::PackageXml());
    const PackageVersion moscow = PackageVersion::Parse("Moscow-14.6");
    const PackageFile lzma = PackageInfo::MakeDownloadFile(moscow, city);
    EXPECT_EQ(lzma.format, 2);
    EXPECT_EQ(lzma.fileName, "Moscow-14.6.lzma");
    EXPECT_EQ(lzma.size, 1000);
    const PackageFile plain = PackageInfo::MakeDownloadFile(PackageVersion::Parse("tuvoMobile~meego-3.19.4"), PackageInfo());
    EXPECT_EQ(plain.format, 1);
    EXPECT_EQ(plain.fileName, "tuvoMobile~meego-3.19.4.plain");
    EXPECT_EQ(PackageInfo::DeltaFileName(moscow, Core::VersionNumbers("14.5")), "Moscow-14.6-from-14.5.delta.lzma");

    struct Case
    {
        int format;
        const char* name;
        const char* version;
        bool matches;
    } cases[] = {
        {1, "Moscow-14.6.plain", "Moscow-14.6", true},   {1, "Moscow-14.6.plain", "Moscow-14", true},
        {1, "Moscow-14.6.plain", "Moscow-14.60", false}, {2, "moscow-14.6.lzma", "Moscow-14.6", false},
        {3, "Moscow-14.6-from-14.5.delta.lzma", "Moscow-14.6", true},
        {4, "Moscow-14.6.lzma", "Moscow-14.6", false},   {0, "Moscow-14.6.lzma", "Moscow-14.6", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackageFile::Matches(PackageFile{c.format, c.name, 0}, PackageVersion::Parse(c.version)), c.matches)
            << c.format << " " << c.name << " " << c.version;

    EXPECT_EQ(Core::PackageManager::HashFilePath("/t/a.lzma.kxpkgtmp"), "/t/a.lzma.hash");
    EXPECT_EQ(Core::PackageManager::HashFilePath("/t/a.plain"), "/t/a.plain.hash");
    EXPECT_EQ(Core::PackageManager::HashFilePath("/t/a.KXPKGTMP"), "/t/a.KXPKGTMP.hash");
}

TEST(PackageInfo, RefusesNamesThatLeaveTheDirectory)
{
    for (const QString& name : {QString(), QString("a/b"), QString("a\\b"), QString(".."), QString("a..b"),
                                QString("/abs"), QString("C:x"), QString("a") + QChar(0) + QString("b")})
        EXPECT_FALSE(PackageInfo::IsSafeFileName(name)) << name.toStdString();
    EXPECT_TRUE(PackageInfo::IsSafeFileName("Moscow-14.6.lzma"));
    EXPECT_EQ(PackageInfo::PackagePath("../x"), "");
}

class PackagePaths : public TestSupport::SettingsComponentHome
{
};

TEST_F(PackagePaths, LiveInTheTemporaryDirectory)
{
    const QString dir = settings_->TempDir();
    PackageInfo info;
    info.downloadFile = PackageFile{2, "Moscow-14.6.lzma", 10};
    EXPECT_EQ(PackageInfo::DownloadPath(info), dir + QDir::separator() + "Moscow-14.6.lzma");
    EXPECT_EQ(PackageInfo::TempDownloadPath(info), PackageInfo::DownloadPath(info) + ".kxpkgtmp");
    EXPECT_EQ(PackageInfo::HashPath(info), PackageInfo::DownloadPath(info) + ".hash");
    EXPECT_EQ(PackageInfo::DownloadedSize(info), 0);
    QFile partial(PackageInfo::TempDownloadPath(info));
    ASSERT_TRUE(partial.open(QIODevice::WriteOnly));
    partial.write("12345");
    partial.close();
    EXPECT_EQ(PackageInfo::DownloadedSize(info), 5);

    EXPECT_TRUE(PackageInfo::IsInsidePackageDirs(dir + "/new.plain"));
    EXPECT_TRUE(PackageInfo::IsInsidePackageDirs(PackageInfo::TempDownloadPath(info)));
    EXPECT_FALSE(PackageInfo::IsInsidePackageDirs(dir + "/../outside.plain"));
    EXPECT_FALSE(PackageInfo::IsInsidePackageDirs(dir));
    EXPECT_FALSE(PackageInfo::IsInsidePackageDirs(home_->File("elsewhere.plain")));
}

TEST(PackageInfo, MajorSettlementsBoundsCountriesAndError)
{
    const struct { const char* what; const char* from; const char* to; int major; double bounds[4]; bool valid; } cases[] = {
        {"complete", "", "", 3, {37, 55, 38, 56}, true},
        {"no bounds", "<map_bounds lon1=\"38\" lat1=\"56\" lon2=\"37\" lat2=\"55\"/>", "", 3, {0, 0, 0, 0}, true},
        {"ordinary settlements only", "importance=\"secondary\"", "importance=\"tertiary\"", 2, {37, 55, 38, 56}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PackageInfo::MapBounds b =
            Read(*c.from ? Replaced(c.from, c.to) : TestSupport::PackageXml()).GetMapBounds();
        const PackageDescription d = Read(*c.from ? Replaced(c.from, c.to) : TestSupport::PackageXml());
        EXPECT_EQ(d.MajorSettlementCount(), c.major);
        EXPECT_EQ((std::vector<double>{b.minLon, b.minLat, b.maxLon, b.maxLat}),
                  std::vector<double>(std::begin(c.bounds), std::end(c.bounds)));
        EXPECT_EQ(d.GetCountries(), (std::set<QString>{"by", "ru", "ua"}));
        EXPECT_EQ(d.GetError().isEmpty(), c.valid);
    }

    QByteArray none = TestSupport::PackageXml();
    const int from = none.indexOf("<settlements>");
    const int to = none.indexOf("</settlements>") + int(qstrlen("</settlements>"));
    ASSERT_GT(from, 0);
    none.remove(from, to - from);
    const PackageDescription empty = Read(none);
    EXPECT_EQ(empty.MajorSettlementCount(), 0);
    EXPECT_TRUE(empty.GetCountries().empty());

    EXPECT_EQ(PackageDescription::Settlement().importance, 1);
    EXPECT_FALSE(Read(QByteArray("<broken")).GetError().isEmpty());
}
