#include "tests/cartography/map/CartoDataFixture.h"

#include "cartography/map/ForwardSelection.h"

#include "carto/view/Carto.h"
#include "engine/style/MapFolder.h"

#include <QCoreApplication>

#include <climits>
#include <cmath>
#include <limits>

namespace CartoDataTest {
namespace {

using Strings = std::vector<std::string>;

TEST_F(CartoDataFixture, OpensOnDemandOnceAndClosesWhenTheFileChanges)
{
    EXPECT_FALSE(data->IsOpened());
    const auto carto = data->GetCarto();
    ASSERT_TRUE(carto);
    EXPECT_TRUE(data->IsOpened());
    EXPECT_EQ(data->GetCarto(), carto);
    EXPECT_EQ(file->memoryOpens.load(), 1);
    EXPECT_EQ(file->blockOpens.load(), 0) << "the mapping serves";
    EXPECT_EQ(Log(), (Strings{"signal opened", "element opened"}));
    const Cartography::MapSourceFile source = data->GetMapSourceFile();
    EXPECT_EQ(source.path, City().path);
    EXPECT_EQ(source.mappedFile, file->mapped);
    const Carto::Box<int> box = carto->bounds();
    const Cartography::MapBounds bounds = data->GetMapBounds();
    EXPECT_EQ((std::vector<int>{bounds.minX, bounds.minY, bounds.maxX, bounds.maxY}),
              (std::vector<int>{box.x1, box.y1, box.x2, box.y2}));
    EXPECT_LT(bounds.minX, bounds.maxX);

    data->OnDataFileChanged();
    EXPECT_FALSE(data->IsOpened());
    EXPECT_EQ(Log(), (Strings{"signal opened", "element opened", "element closed", "signal closed"}));
    data->OnDataFileChanged();
    EXPECT_EQ(Log().size(), 4u) << "nothing held: nothing told";
    EXPECT_NE(data->GetCarto(), carto) << "the next request opens again";
}

// How the map blocks answer, and what the component makes of them.
TEST_F(CartoDataFixture, OpensFromTheBlocksWhenTheMappingFailsAndRetriesAfterAFailure)
{
    const struct
    {
        Block memory, blocks;
        bool opens;
        int blockOpens;
    } cases[] = {
        {Block::None, Block::Serves, true, 1},
        {Block::Throws, Block::Serves, true, 1},
        {Block::None, Block::None, false, 1},
        {Block::Throws, Block::Throws, false, 1},
    };
    for (const auto& c : cases) {
        data->OnDataFileChanged();
        file->memory = c.memory;
        file->blocks = c.blocks;
        file->memoryOpens = file->blockOpens = 0;
        const std::size_t told = Log().size();
        EXPECT_EQ(bool(data->GetCarto()), c.opens);
        EXPECT_EQ(file->blockOpens.load(), c.blockOpens);
        EXPECT_EQ(Log().size(), told + (c.opens ? 2 : 0));
        if (!c.opens) {
            EXPECT_FALSE(data->GetRoadLayer());
            EXPECT_TRUE(data->GetMapSourceFile().path.isNull());
            const Cartography::MapBounds none = data->GetMapBounds();
            EXPECT_EQ(none.minX | none.minY | none.maxX | none.maxY, 0);
            EXPECT_GT(file->memoryOpens.load(), 1) << "every request tries again";
        }
    }
}

// The demo city's map is of format 2: read as another format the engine fails.
TEST_F(CartoDataFixture, LoadsAheadOnlyMapsOfFormatOne)
{
    const struct
    {
        int major;
        bool needs;
    } cases[] = {{0, false}, {1, true}, {2, false}};
    for (const auto& c : cases) {
        file->majorVersion = c.major;
        EXPECT_EQ(data->NeedLoad(), c.needs) << "version " << c.major;
    }
    file->majorVersion = 1;
    EXPECT_THROW(data->Load(), std::exception) << "engine errors reach the loader";
    EXPECT_FALSE(data->IsOpened());
    EXPECT_TRUE(Log().empty()) << "nothing told";

    file->majorVersion = 2;
    data->Load();
    EXPECT_TRUE(data->IsOpened()) << "format 2 opens on demand";
    EXPECT_FALSE(data->NeedLoad()) << "held";
}

TEST_F(CartoDataFixture, ContainsPointByTheProjectBoxElseByTheMap)
{
    const System::MapPoint invalid;
    EXPECT_FALSE(data->ContainsPoint(invalid));
    file->box[0] = -100, file->box[1] = 100, file->box[2] = -50, file->box[3] = 50;
    const struct
    {
        System::MapPoint p;
        bool inside;
    } boxed[] = {{{-100, -50, 0}, true}, {{100, 50, 7}, true}, {{101, 0, 0}, false}, {{0, -51, 0}, false}};
    for (const auto& c : boxed)
        EXPECT_EQ(data->ContainsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(data->IsOpened()) << "the box answers without the map";
    file->box[1] = INT_MAX, file->box[3] = INT_MAX;
    EXPECT_FALSE(data->ContainsPoint(invalid)) << "even when the box holds it";

    file->box[0] = 0;
    const Cartography::MapBounds map = data->GetMapBounds();
    EXPECT_TRUE(data->ContainsPoint({map.maxX, map.maxY, 0}));
    EXPECT_FALSE(data->ContainsPoint({map.maxX + 1, map.maxY, 0}));

    data->OnDataFileChanged();
    file->memory = file->blocks = Block::None;
    EXPECT_TRUE(data->ContainsPoint({0, 0, 0})) << "the zero rectangle";
    EXPECT_FALSE(data->ContainsPoint({1, 0, 0}));
}

TEST_F(CartoDataFixture, ConvertsCoordinatesAndHundredths)
{
    EXPECT_EQ(data->GeoToMap(Core::GeoPoint{1.5, 2.25}), (System::MapPoint{1500, 2250, 0}));
    const Core::GeoPoint geo = data->MapToGeo({1500, -2250, 0});
    EXPECT_DOUBLE_EQ(geo.longitude, 1.5);
    EXPECT_DOUBLE_EQ(geo.latitude, -2.25);
    const int calls = transformation->calls;
    EXPECT_EQ(data->GeoToMap(Core::GeoPoint{std::nan(""), 1.0}), System::MapPoint());
    EXPECT_FALSE(data->ContainsGeoPoint(Core::GeoPoint{1.0, std::nan("")}));
    EXPECT_EQ(transformation->calls, calls) << "NaN never reaches the conversion";
    EXPECT_EQ(data->GeoToMap(Core::GeoPoint{INFINITY, 1.0}), System::MapPoint()) << "a failed conversion";
    EXPECT_FALSE(data->IsOpened()) << "conversions never open";

    transformationHolder.reset();
    const Core::GeoPoint none = data->MapToGeo({1, 2, 0});
    EXPECT_TRUE(std::isnan(none.longitude) && std::isnan(none.latitude));

    const struct
    {
        float value;
        int hundredths;
    } cases[] = {{1.239f, 123},       {-1.239f, -123},  {0.0f, 0}, {1e30f, INT_MAX}, {-1e30f, INT_MIN},
                 {std::nanf(""), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(data->ToHundredths(c.value), c.hundredths) << c.value;
    EXPECT_FLOAT_EQ(data->FromHundredths(-150), -1.5f);
}

TEST_F(CartoDataFixture, StyleFolderBesideTheFileWinsOverThePackedOne)
{
    std::vector<char> bytes{'x'};
    EXPECT_TRUE(data->ReadStyleFile("2d.style", bytes)) << "packed in the data file";
    EXPECT_GT(bytes.size(), 1u);
    const auto packed = bytes;
    EXPECT_FALSE(data->ReadStyleFile("missing.style", bytes));
    EXPECT_EQ(bytes, packed) << "a missing file leaves the buffer";
    EXPECT_TRUE(data->FileExists(data->GetFolder(QStringLiteral("map3d_style")), "2d.style"));
    EXPECT_FALSE(data->FileExists(data->GetFolder(QStringLiteral("map3d_style")), "missing.style"));
    EXPECT_FALSE(data->FileExists(nullptr, "2d.style"));

    QTemporaryDir home;
    file->path = QDir(home.path()).absoluteFilePath(QStringLiteral("copy.qzdat"));
    ASSERT_TRUE(QFile::copy(City().path, file->path));
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("map3d_style")));
    QFile style(QDir(home.path()).absoluteFilePath(QStringLiteral("map3d_style/2d.style")));
    ASSERT_TRUE(style.open(QIODevice::WriteOnly));
    style.write("disk");
    style.close();
    data->OnDataFileChanged();
    EXPECT_TRUE(data->ReadStyleFile("2d.style", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "disk");
    EXPECT_FALSE(data->FileExists(data->GetFolder(QStringLiteral("map3d_style")), "3d.style"))
        << "the directory replaces the packed library whole";
}

TEST_F(CartoDataFixture, ACityWithoutStylesReadsNoStyleFile)
{
    file->mapped = boost::make_shared<MappedCity>(nullptr);
    std::vector<char> bytes{'x'};
    EXPECT_FALSE(data->ReadStyleFile("2d.style", bytes));
    EXPECT_EQ(bytes, std::vector<char>{'x'});
    EXPECT_FALSE(data->GetFolder(QStringLiteral("map3d_style")));
}

TEST_F(CartoDataFixture, LowMemoryActsOnlyOnAHeldMapFromLevelOne)
{
    EXPECT_FALSE(data->OnLowMemory(3));
    EXPECT_EQ(file->memoryOpens.load(), 0) << "never opens";
    ASSERT_TRUE(data->GetCarto());
    EXPECT_TRUE(data->OnLowMemory(3));
    EXPECT_TRUE(data->IsOpened());

    System::IMemoryManagment::LowMemoryHandler* const handler = data;
    ASSERT_TRUE(Resolve<Cartography::ICartoData>()); // runs Initialize
    EXPECT_EQ(System::IMemoryManagment::GetLowMemoryHandlers()[1].count(handler), 1u);
    dataHolder.reset();
    EXPECT_EQ(System::IMemoryManagment::GetLowMemoryHandlers()[1].count(handler), 0u);
}

TEST_F(CartoDataFixture, SelectionWithoutACityComesBackAsGiven)
{
    const std::vector<Cartography::SelectionRef> given{{5, 20}, {1, 10}, {5, 20}};
    EXPECT_EQ(Cartography::ForwardSelection(given), given);
    fileHolder.reset();
    EXPECT_EQ(Cartography::ForwardSelection(given), given);
}

} // namespace
} // namespace CartoDataTest
