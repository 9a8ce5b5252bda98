#include "tests/core/datafiles/DataFileFixture.h"

#include "data/container/vort_data_file.h"
#include "engine/io/IReadFile.h"
#include "engine/io/VirtualFileSystem.h"
#include "engine/style/MapVersion.h"

#include <QFileInfo>

#include <algorithm>
#include <map>

namespace {

using TestSupport::CityFile;
namespace db = datafile_builder;
using Info = Core::IDataFileList::FileInfo;

class DataFileTest : public TestSupport::DataFileHome
{
protected:
    std::map<QString, int> StatusByName(const QList<Info>& files)
    {
        std::map<QString, int> out;
        for (const Info& info : files)
            out[QFileInfo(info.path).fileName()] = info.status;
        return out;
    }
    QString ReadAll(tme::tml::IReadFile* file)
    {
        QByteArray bytes(static_cast<int>(file->getSize()), '\0');
        file->read(bytes.data(), static_cast<std::size_t>(bytes.size()));
        file->releaseReference();
        return QString::fromLatin1(bytes.toHex());
    }
};

// The fixture directory: two versions of one package and one file of every other status.
TEST_F(DataFileTest, ListsEveryCityFileWithItsStatus)
{
    CityFile v1, v2, platform, tooNew, tooOld, notPackage;
    v2.package = L"Demo-2.0";
    platform.arch = 1;
    tooNew.mpd = 42000;
    tooOld.bvd = 41000;
    notPackage.package.clear();
    WriteCity("demo-1.qzdat", v1);
    WriteCity("demo-2.qzdat", v2);
    WriteCity("platform.qzdat", platform);
    WriteCity("new.qzdat", tooNew);
    WriteCity("old.qzdat", tooOld);
    WriteCity("plain.qzdat", notPackage);
    Write("garbage.qzdat", db::bytes(64, 0x55));
    WriteCity("notes.txt");

    const auto rescans = Count(&Core::DataFile::SignalDataFilesWereRescanned);
    const QList<Info> all = dataFile_->GetDataFileList(false, &Info::PkgSort);
    const std::map<QString, int> expected = {{"demo-1.qzdat", 1}, {"demo-2.qzdat", 1}, {"platform.qzdat", 4},
                                             {"new.qzdat", 3},    {"old.qzdat", 2},    {"garbage.qzdat", 5}};
    EXPECT_EQ(StatusByName(all), expected);
    EXPECT_EQ(all.size(), 6) << "the city and home directory are the same text: scanned once";

    int v1Index = -1, v2Index = -1;
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].path.endsWith("demo-1.qzdat"))
            v1Index = i;
        if (all[i].path.endsWith("demo-2.qzdat"))
            v2Index = i;
    }
    EXPECT_LT(v2Index, v1Index) << "newer first";

    const QList<Info> one = dataFile_->GetDataFileList(true, &Info::PkgSort);
    const auto byName = StatusByName(one);
    EXPECT_EQ(byName.count("demo-2.qzdat"), 1u);
    EXPECT_EQ(byName.count("demo-1.qzdat"), 0u) << "one per package keeps the newest";

    dataFile_->GetDataFileList(false, &Info::PkgSort);
    EXPECT_EQ(*rescans, 2) << "one scan per mode, then cached";
    dataFile_->ResetDataFileCache();
    dataFile_->GetDataFileList(false, &Info::PkgSort);
    EXPECT_EQ(*rescans, 3);
}

// Locations are told apart by their text: one directory written two ways is searched twice.
TEST_F(DataFileTest, ADirectoryWrittenTwoWaysIsScannedTwice)
{
    WriteCity("city.qzdat");
    const QFileInfo city(cityDir_);
    const QString otherCase = city.absolutePath() + QLatin1Char('/') + city.fileName().toUpper();
    ASSERT_NE(otherCase, city.absoluteFilePath());
    ASSERT_TRUE(QFile::link(city.absoluteFilePath(), otherCase)) << "the same directory under another letter case";
    auto locations = Core::GetSettingEntry(QStringLiteral("DataFileLocatons"), Core::ScopeGlobal);
    locations->SetString(QStringLiteral("1"), cityDir_);
    EXPECT_EQ(dataFile_->GetDataFileList(false, &Info::PkgSort).size(), 1) << "the same text: scanned once";

    struct Case
    {
        const char* what;
        QString location;
    } cases[] = {
        {"trailing separator", QDir::toNativeSeparators(cityDir_ + QLatin1Char('/'))},
        {"letter case", QDir::toNativeSeparators(otherCase)},
    };
    for (const Case& c : cases) {
        locations->SetString(QStringLiteral("2"), c.location);
        dataFile_->ResetDataFileCache();
        EXPECT_EQ(dataFile_->GetDataFileList(false, &Info::PkgSort).size(), 2) << c.what;
    }
}

TEST_F(DataFileTest, MarksFollowTheChecks)
{
    const QString good = WriteCity("good.qzdat");
    CityFile badSpec;
    badSpec.badCrc = true;
    const QString bad = WriteCity("bad.qzdat", badSpec);
    const bool no = false;
    const auto marks = Marks();

    struct Case
    {
        const char* what;
        QString path;
        bool trust, marksOnly, answer;
        bool validatedMark, damagedMark;
    };
    const Case cases[] = {
        {"unchecked, marks only", good, false, true, false, false, false},
        {"unchecked, trusted, marks only", good, true, true, true, false, false},
        {"trusted is not checked: no mark", good, true, false, true, false, false},
        {"checked", good, false, false, true, true, false},
        {"marks only after the check", good, false, true, true, true, false},
        {"bad checksum", bad, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dataFile_->ValidateDataFile(c.path, c.trust, c.marksOnly, no, true), c.answer) << c.what;
        EXPECT_EQ(marks->Contains(Core::DataFile::MarkKey(c.path)), c.validatedMark) << c.what;
        EXPECT_EQ(marks->Contains(Core::DataFile::MarkKey(c.path) + "===BAD"), c.damagedMark) << c.what;
    }
    EXPECT_TRUE(dataFile_->IsDataFileMarkedDamaged(bad));
    EXPECT_EQ(StatusByName(dataFile_->GetDataFileList(false, &Info::PkgSort))["bad.qzdat"], 5);
}

// Truncation changes the size; a replacement of the same size changes the modification time.
TEST_F(DataFileTest, AChangedFileIsCheckedAgain)
{
    const db::bytes intact = TestSupport::BuildCity(CityFile());
    const bool no = false;
    struct Case
    {
        const char* what;
        db::bytes replacement;
        bool intactAfter;
    };
    const Case cases[] = {
        {"truncated", db::truncated(intact, intact.size() * 2 / 3), false},
        {"same size, other bytes", db::bit_flipped(intact, 8 * (intact.size() - 2)), false},
    };
    for (const Case& c : cases) {
        const QString path = Write("city.qzdat", intact);
        ASSERT_TRUE(dataFile_->ValidateDataFile(path, false, false, no, true)) << c.what;
        Write("city.qzdat", c.replacement);
        Touch(path, 5);
        EXPECT_FALSE(dataFile_->ValidateDataFile(path, false, true, no, true)) << c.what << ": stale mark";
        EXPECT_EQ(dataFile_->ValidateDataFile(path, false, false, no, true), c.intactAfter) << c.what;
        EXPECT_TRUE(dataFile_->IsDataFileMarkedDamaged(path)) << c.what;
    }
}

TEST_F(DataFileTest, ACancelledCheckLeavesTheFileUnknown)
{
    const QString path = WriteCity("city.qzdat");
    const bool cancel = true;
    EXPECT_FALSE(dataFile_->ValidateDataFile(path, false, false, cancel, true));
    EXPECT_FALSE(dataFile_->IsDataFileMarkedDamaged(path));
    EXPECT_FALSE(Marks()->Contains(Core::DataFile::MarkKey(path)));
}

TEST_F(DataFileTest, ANewDirectoryIsRegisteredOnce)
{
    auto locations = Core::GetSettingEntry(QStringLiteral("DataFileLocatons"), Core::ScopeGlobal);
    locations->SetString(QStringLiteral("3"), home_->File("elsewhere"));
    locations->SetString(QStringLiteral("x"), home_->File("other"));
    const bool no = false;
    const QString dir = home_->File("sdcard");
    ASSERT_TRUE(dataFile_->ValidateDataFile(WriteCity("a.qzdat", CityFile(), dir), false, false, no, true));
    ASSERT_TRUE(dataFile_->ValidateDataFile(WriteCity("b.qzdat", CityFile(), dir), false, false, no, true));
    EXPECT_EQ(locations->GetString(QStringLiteral("4")), QDir::toNativeSeparators(dir));
    EXPECT_EQ(locations->ChildKeys().size(), 3) << "the second file adds nothing";
}

TEST_F(DataFileTest, StaleMarksGoAndOthersStay)
{
    const QString kept = WriteCity("kept.qzdat");
    const QString gone = WriteCity("gone.qzdat");
    dataFile_->MarkDataFileValidated(kept);
    dataFile_->MarkDataFileValidated(gone);
    dataFile_->InvalidateDataFile(gone, true);
    QFile::remove(gone);
    dataFile_->RemoveStaleValidationMarks();
    const auto marks = Marks();
    EXPECT_TRUE(marks->Contains(Core::DataFile::MarkKey(kept)));
    EXPECT_FALSE(marks->Contains(Core::DataFile::MarkKey(gone)));
    EXPECT_FALSE(marks->Contains(Core::DataFile::MarkKey(gone) + "===BAD"));
}

TEST_F(DataFileTest, OpeningAnnouncesAndRecordsTheCity)
{
    const QString path = WriteCity("city.qzdat");
    auto core = Core::GetSettingEntry(QStringLiteral("Core"), Core::ScopeUser);
    ASSERT_FALSE(core->Contains(QStringLiteral("LastCityDatabase"))) << "a fresh install";
    const auto closing = Count(&Core::DataFile::SignalDataFileAboutToClose);
    const auto changed = Count(&Core::DataFile::SignalDataFileChanged);

    EXPECT_EQ(dataFile_->OpenDataFile(path), 1);
    EXPECT_EQ(dataFile_->GetDataFilePath(), path);
    EXPECT_EQ(dataFile_->GetDataFileInfo().package.name, QStringLiteral("Demo"));
    EXPECT_EQ(core->GetString(QStringLiteral("LastCityDatabase")), path);
    EXPECT_EQ(*changed, 1);
    EXPECT_EQ(*closing, 0);

    EXPECT_EQ(dataFile_->OpenDataFile(path), 1) << "reopening closes first";
    EXPECT_EQ(*closing, 1);
    EXPECT_EQ(*changed, 2);
}

// A failed opening leaves nothing open and never answers the status of an earlier success.
TEST_F(DataFileTest, AFailedOpeningReportsItsOwnStatus)
{
    CityFile tooNew, badSpec;
    tooNew.mpd = 42000;
    badSpec.badCrc = true;
    const QString good = WriteCity("good.qzdat");
    struct Case
    {
        const char* what;
        QString path;
        int status;
    };
    const Case cases[] = {
        {"needs a newer program", WriteCity("new.qzdat", tooNew), 3},
        {"fails its check", WriteCity("bad.qzdat", badSpec), 5},
        {"missing", home_->File("none.qzdat"), 5},
        {"not a data file", Write("junk.qzdat", db::bytes(40, 1)), 5},
    };
    auto core = Core::GetSettingEntry(QStringLiteral("Core"), Core::ScopeUser);
    for (const Case& c : cases) {
        ASSERT_EQ(dataFile_->OpenDataFile(good), 1);
        core->SetString(QStringLiteral("LastCityDatabase"), good);
        const auto changed = Count(&Core::DataFile::SignalDataFileChanged);
        EXPECT_EQ(dataFile_->OpenDataFile(c.path), c.status) << c.what;
        EXPECT_TRUE(dataFile_->GetDataFilePath().isNull()) << c.what;
        EXPECT_FALSE(dataFile_->GetDataFile()) << c.what;
        EXPECT_EQ(dataFile_->GetDataFileInfo().status, 0) << c.what;
        EXPECT_EQ(*changed, 0) << c.what;
        EXPECT_EQ(core->GetString(QStringLiteral("LastCityDatabase")), good) << c.what;
    }
}

TEST_F(DataFileTest, AnswersWithNoCityOpen)
{
    EXPECT_EQ(dataFile_->GetDataLanguage(), QStringLiteral("en"));
    EXPECT_EQ(dataFile_->GetLocalLanguage(), QStringLiteral("en"));
    EXPECT_EQ(dataFile_->GetMapMinScale(), 1000.0f);
    EXPECT_EQ(dataFile_->GetMapIndoorModeScale(), 5000.0f);
    EXPECT_TRUE(dataFile_->GetDataFileName().isNull());
    EXPECT_EQ(dataFile_->GetCsetList(), nullptr);
    EXPECT_FALSE(dataFile_->GetProjectBoundingBox());
    EXPECT_EQ(dataFile_->GetDataFileInfo().status, 0);
    EXPECT_EQ(dataFile_->OpenMapBlockFile(), nullptr);
    EXPECT_EQ(dataFile_->GetMemoryMappedDataFile()->GetData(0), nullptr);
    const auto version = dataFile_->GetMapVersion();
    ASSERT_TRUE(version);
    EXPECT_EQ(version->format_major(), 1);
    EXPECT_EQ(version->format_minor() + version->labeling_type() + version->road_style_update_support(), 0);
}

TEST_F(DataFileTest, ReadsTheOpenCitysOptions)
{
    struct Case
    {
        const char* what;
        std::function<void(CityFile&)> setup;
        std::function<void(Core::DataFile&)> check;
    };
    const Case cases[] = {
        {"defaults", [](CityFile&) {},
         [](Core::DataFile& f) {
             EXPECT_EQ(f.GetMapMinScale(), 2000.0f);
             EXPECT_EQ(f.GetMapIndoorModeScale(), 2000.0f);
             EXPECT_EQ(f.GetAddressFormat(), 1);
             EXPECT_EQ(f.GetParkingSearchRadius(), 500.0f);
             EXPECT_EQ(f.GetLocalLanguage(), QStringLiteral("ru"));
             EXPECT_FALSE(f.HasProjectBoundingBox());
         }},
        {"options set",
         [](CityFile& c) {
             c.cntren = "gReEcE";
             c.options.set_text("midms", "abc").set_text("addrformat", "type:other");
             c.options.set_text("wtformat", R"({"timeformat":"ampm"})");
             c.options.set_text("extlinks", R"({"tuvo_site":{"text":"s","link":""},"tuvo_copyright":{"text":"c","link":"http://c"}})");
             c.options.set_bounding_box({0, 5, 6, 7});
         },
         [](Core::DataFile& f) {
             EXPECT_EQ(f.GetMapIndoorModeScale(), 5000.0f);
             EXPECT_EQ(f.GetAddressFormat(), 1);
             EXPECT_EQ(f.GetWorkTimeFormat(), 1);
             EXPECT_EQ(f.GetLocalLanguage(), QStringLiteral("el"));
             EXPECT_TRUE(f.GetSiteLink().link.isNull()) << "an empty link stores nothing";
             EXPECT_EQ(f.GetCopyrightLink().link, QStringLiteral("http://c"));
             EXPECT_FALSE(f.HasProjectBoundingBox()) << "first integer 0";
             EXPECT_EQ(f.GetProjectBoundingBox()->values[3], 7);
         }},
        {"other time format", [](CityFile& c) { c.options.set_text("wtformat", R"({"timeformat":12})"); },
         [](Core::DataFile& f) { EXPECT_EQ(f.GetWorkTimeFormat(), 0); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        CityFile spec;
        c.setup(spec);
        const QString path = WriteCity(QStringLiteral("c%1.qzdat").arg(n++), spec);
        ASSERT_EQ(dataFile_->OpenDataFile(path), 1) << c.what;
        SCOPED_TRACE(c.what);
        c.check(*dataFile_);
    }
}

TEST_F(DataFileTest, HandsTheMapBlocksToTheEngine)
{
    ASSERT_EQ(dataFile_->OpenDataFile(WriteCity("city.qzdat")), 1);
    EXPECT_EQ(ReadAll(dataFile_->OpenMapBlockFile()), QStringLiteral("090807"));
    EXPECT_EQ(ReadAll(dataFile_->OpenMapBlockMemoryFile()), QStringLiteral("090807"));
    EXPECT_EQ(ReadAll(dataFile_->OpenMapViewFile()), QStringLiteral("07"));
    EXPECT_EQ(dataFile_->OpenMapVersionFile(), nullptr);
    EXPECT_EQ(dataFile_->OpenModelsFileSystem(), nullptr);
    const auto map = dataFile_->GetMemoryMappedDataFile();
    ASSERT_NE(map->GetData(0), nullptr);
    EXPECT_EQ(map->GetDataFile(), dataFile_->GetDataFile());
    dataFile_->CloseDataFile();
    EXPECT_NE(map->GetData(0), nullptr) << "a holder keeps its map";
    EXPECT_EQ(dataFile_->GetMemoryMappedDataFile()->GetData(0), nullptr);
}

// The models block becomes a file system over its packed files; a block whose directory does not
// read gives none, and the city stays open.
TEST_F(DataFileTest, ModelsFileSystemOnlyFromAReadableBlock)
{
    CityFile good;
    // directory of 13 bytes: name length 11, "objects.xml", size 4; then the file's bytes
    good.models = {13, 11, 'o', 'b', 'j', 'e', 'c', 't', 's', '.', 'x', 'm', 'l', 4, '<', 'x', '/', '>'};
    ASSERT_EQ(dataFile_->OpenDataFile(WriteCity("good.qzdat", good)), 1);
    std::unique_ptr<tme::tml::VirtualFileSystem> system(dataFile_->OpenModelsFileSystem());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(ReadAll(system->openReadFile("OBJECTS.XML")), QStringLiteral("3c782f3e"));
    system.reset();
    dataFile_->CloseDataFile();

    CityFile broken;
    broken.models = {0x7f, 1, 'a'};     // a directory longer than the block
    ASSERT_EQ(dataFile_->OpenDataFile(WriteCity("broken.qzdat", broken)), 1);
    EXPECT_EQ(dataFile_->OpenModelsFileSystem(), nullptr);
    EXPECT_EQ(ReadAll(dataFile_->OpenMapViewFile()), QStringLiteral("07"));
}

// The open city is read from its mapping, and the component's memory-mapped view is that very
// mapping. Replacing the file by rename, or deleting it, leaves the open city readable with its
// old contents.
TEST_F(DataFileTest, OpenCitySurvivesItsFileBeingReplacedOrDeleted)
{
    const QString path = WriteCity("city.qzdat");
    ASSERT_EQ(dataFile_->OpenDataFile(path), 1);
    const auto map = dataFile_->GetMemoryMappedDataFile();
    ASSERT_NE(map->GetData(0), nullptr);
    EXPECT_EQ(map->GetData(0), dataFile_->GetDataFile()->file().mapped()) << "one mapping";
    const db::bytes before(map->GetData(0), map->GetData(0) + dataFile_->GetDataFile()->file().size());

    CityFile other;
    other.cntren = "gReEcE";
    other.options.set_text("midms", "abc");
    WriteCity("city.qzdat", other);     // a new file renamed over the open one
    EXPECT_EQ(ReadAll(dataFile_->OpenMapBlockFile()), QStringLiteral("090807"));
    EXPECT_EQ(dataFile_->GetLocalLanguage(), QStringLiteral("ru")) << "the open city's own options";
    EXPECT_EQ(dataFile_->GetMapIndoorModeScale(), 2000.0f);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), map->GetData(0)));

    dataFile_->DeleteDataFile(path);
    ASSERT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(ReadAll(dataFile_->OpenMapViewFile()), QStringLiteral("07"));
    EXPECT_TRUE(std::equal(before.begin(), before.end(), map->GetData(0)));
    EXPECT_EQ(dataFile_->GetDataFileInfo().name, QStringLiteral("Demo city"));
}

TEST_F(DataFileTest, DeletesOnlyKnownDataFiles)
{
    const QString listed = WriteCity("city.qzdat");
    const QString outside = WriteCity("city.qzdat", CityFile(), home_->File("private"));
    const QString notData = WriteCity("city.txt");
    std::vector<QString> removed;
    Core::SetDataFileRemovedHook([&removed](const QString& path) { removed.push_back(path); });
    dataFile_->GetDataFileList(false, &Info::PkgSort);
    const auto rescans = Count(&Core::DataFile::SignalDataFilesWereRescanned);

    dataFile_->DeleteDataFile(home_->File("missing.qzdat"));
    dataFile_->DeleteDataFile(outside);
    dataFile_->DeleteDataFile(notData);
    dataFile_->DeleteDataFile(cityDir_ + "/../private/city.qzdat");
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_TRUE(QFile::exists(notData));
    dataFile_->GetDataFileList(false, &Info::PkgSort);
    EXPECT_EQ(*rescans, 0) << "refusals keep the caches";

    dataFile_->DeleteDataFile(listed);
    EXPECT_FALSE(QFile::exists(listed));
    EXPECT_EQ(removed, std::vector<QString>{listed});
    EXPECT_TRUE(dataFile_->GetDataFileList(false, &Info::PkgSort).isEmpty());
    Core::SetDataFileRemovedHook(nullptr);
}

} // namespace
