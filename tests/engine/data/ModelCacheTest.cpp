#include "engine/data/ModelCache.h"
#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "support/XmlText.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using iotest::Released;
using tme::tmrender::ModelCache;
using Path = tme::string<char>;

namespace {

// A models file system holding named texts.
class TextFiles : public tme::tml::IFileSystemMinimal
{
public:
    std::map<std::string, std::string> files;
    tme::tml::IReadFile* openReadFile(const Path& path) override
    {
        const auto found = files.find(path.c_str());
        return found == files.end() ? nullptr : iotest::MemoryFile(found->second, path.c_str());
    }
};

// Records what the store asks of its loader.
struct FakeLoader : tme::tmrender::ModelLoader
{
    static std::vector<std::wstring>* requests;
    boost::shared_ptr<tme::tmrender::ISceneConstruction> getModelConstruction(const std::wstring& path,
                                                                               const float* matrix) override
    {
        requests->push_back(path + L"@" + std::to_wstring(int(matrix[12])));
        return boost::shared_ptr<tme::tmrender::ISceneConstruction>();
    }
};
std::vector<std::wstring>* FakeLoader::requests = nullptr;

class ModelStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeLoader::requests = &requests;
        tme::tmrender::model_loader_factory() = [](tme::tml::IFileSystemMinimal*, const tmmath::SpaceUnit*,
                                                   tme::tmrender::CSurfaceManager*) {
            return std::unique_ptr<tme::tmrender::ModelLoader>(new FakeLoader);
        };
    }
    void TearDown() override { tme::tmrender::model_loader_factory() = nullptr; }

    std::unique_ptr<ModelCache> Store(const std::string& objectsXml)
    {
        files->files["objects.xml"] = objectsXml;
        return std::unique_ptr<ModelCache>(new ModelCache(files.get(), nullptr, nullptr));
    }

    std::vector<std::wstring> requests;
    Released<TextFiles> files{new TextFiles};
};

const char* kMatrix = "1 0 0 10 0 1 0 20 0 0 1 30 0 0 0 1";

std::string Building(const std::string& matrix, const std::string& parts)
{
    return "<building><matrix>" + matrix + "</matrix><parts>" + parts + "</parts></building>";
}

std::string Part(const char* layer, const char* object, const char* model)
{
    return std::string("<part layer_id='") + layer + "' object_id='" + object + "' model='" + model + "'/>";
}

TEST_F(ModelStore, ReadsBuildingsAndTheirParts)
{
    const std::string xml = "<?xml version='1.0'?>\n<buildings>\n" +
                            Building(kMatrix, Part("1", "5", "a.dae") + Part("1", "5", "b.dae") + Part("0", "7", "c.dae")) +
                            Building(" 2 0 0 11 0 2 0 0 0 0 2 0 0 0 0 1 9 9 ", "") +
                            Building(kMatrix, Part("3", "1", "models/\xC3\xA9.dae")) + "</buildings>";
    // The same document in a 32-bit encoding reads the same.
    for (const std::string& text : {xml, iotest::EncodeText(std::u32string(xml.begin(), xml.end()), tme::tml::XmlTextFormat::Utf32BE)}) {
        const auto store = Store(text);
        EXPECT_EQ(store->objectsOfLayer(0), (std::vector<std::uint32_t>{5, 5}));
        EXPECT_EQ(store->objectsOfLayer(4294967295u), (std::vector<std::uint32_t>{7}));
        EXPECT_EQ(store->objectsOfLayer(2), (std::vector<std::uint32_t>{1}));
        EXPECT_TRUE(store->objectsOfLayer(1).empty());

        const ModelCache::Placement* first = store->placement(0, 5);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->path, L"a.dae"); // the first placement of a pair stays
        // Row by row in the text, column by column in the matrix: the translation is 12 to 14.
        EXPECT_EQ(first->matrix[12], 10.0f);
        EXPECT_EQ(first->matrix[13], 20.0f);
        EXPECT_EQ(first->matrix[14], 30.0f);
        EXPECT_EQ(first->matrix[3], 0.0f);

        requests.clear();
        store->makeConstruction(0, 5);
        EXPECT_EQ(store->makeConstruction(0, 6), nullptr); // not in the store: the loader is not asked
        EXPECT_EQ(requests, (std::vector<std::wstring>{L"a.dae@10"}));
    }
}

TEST_F(ModelStore, MissingDescriptionGivesAnEmptyStore)
{
    ModelCache store(files.get(), nullptr, nullptr);
    EXPECT_TRUE(store.objectsOfLayer(0).empty());
    EXPECT_EQ(store.makeConstruction(0, 0), nullptr);
    const auto empty = Store("");
    EXPECT_TRUE(empty->objectsOfLayer(0).empty());
}

TEST_F(ModelStore, ElementNamesOtherThanPartAreNotCompared)
{
    const auto store = Store("<r><b><m>" + std::string(kMatrix) + "</m><p>" + Part("2", "4", "x.dae") + "</p></b></r>");
    EXPECT_EQ(store->objectsOfLayer(1), (std::vector<std::uint32_t>{4}));
}

TEST_F(ModelStore, BadNumbersAndMissingAttributesThrow)
{
    const std::string cases[] = {
        Building("1 0 0 x 0 1 0 0 0 0 1 0 0 0 0 1", Part("1", "1", "a.dae")),
        Building("1  0 0 0 0 1 0 0 0 0 1 0 0 0 0 1", Part("1", "1", "a.dae")), // two separators
        Building("1 0 0 0 0 1 0 0 0 0 1 0 0 0 0", Part("1", "1", "a.dae")),    // 15 numbers
        Building(kMatrix, Part("one", "1", "a.dae")),
        Building(kMatrix, "<part object_id='1' model='a.dae'/>"),
        Building(kMatrix, "<part layer_id='1' model='a.dae'/>"),
        Building(kMatrix, "<part layer_id='1' object_id='1'/>"),
    };
    for (const std::string& building : cases)
        EXPECT_THROW(Store("<buildings>" + building + "</buildings>"), boost::bad_lexical_cast) << building;
    EXPECT_EQ(files->getReferenceCount(), 1);
}

TEST(ModelStoreHelpers, IsSpaceAndParseMatrix)
{
    for (int c : {0x20, 0x09, 0x0A, 0x0B, 0x0C, 0x0D})
        EXPECT_TRUE(tme::isspace(c)) << c;
    for (int c : {0x00, 0x08, 0x0E, int('a'), 0xA0})
        EXPECT_FALSE(tme::isspace(c)) << c;
    float m[16];
    tme::tmrender::parseMatrix(m, L"\t1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n");
    EXPECT_EQ(m[1], 5.0f);
    EXPECT_EQ(m[4], 2.0f);
    EXPECT_EQ(m[15], 16.0f);
    EXPECT_THROW(tme::tmrender::parseMatrix(m, L"  1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"), boost::bad_lexical_cast);
}

} // namespace
