#include "engine/data/ModelCache.h"
#include "engine/io/IFileSystem.h"
#include "engine/models/CModelScene.h"
#include "engine/models/CModelSceneInstance.h"
#include "engine/models/ModelLibrary.h"
#include "engine/construction/SceneConstruction.h"
#include "support/XmlText.h"
#include "tools/collada_writer/collada_writer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace tme::tmrender;

namespace {

// A models folder of named texts that counts what is opened.
class ModelFiles : public tme::tml::IFileSystemMinimal
{
public:
    std::map<std::string, std::string> files;
    std::vector<std::string> opened;
    tme::tml::IReadFile* openReadFile(const tme::string<char>& path) override
    {
        opened.push_back(path.c_str());
        const auto found = files.find(path.c_str());
        return found == files.end() ? nullptr : iotest::MemoryFile(found->second, path.c_str());
    }
};

const float kPlacement[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};

} // namespace

TEST(ModelLibraries, ReadEachModelOnceAndPlaceEveryRequest)
{
    iotest::Released<ModelFiles> folder{new ModelFiles};
    folder->files["models/house.dae"] = collada_writer::write(collada_writer::house());
    ModelLibrary library(folder.get(), tmmath::SpaceUnit(1.0f), nullptr);

    const auto first = library.getModelInstance(L"models/house.dae", kPlacement);
    const auto second = library.getModelInstance(L"models/house.dae", kPlacement);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->scene, second->scene); // one parsed model
    EXPECT_EQ(first->world.m[12], 10.0f);
    EXPECT_EQ(folder->opened, (std::vector<std::string>{"models/house.dae"}));

    // A missing model is asked for again; names leaving the folder are not opened.
    EXPECT_EQ(library.getModelInstance(L"models/later.dae", kPlacement), nullptr);
    folder->files["models/later.dae"] = collada_writer::write(collada_writer::monument());
    EXPECT_NE(library.getModelInstance(L"models/later.dae", kPlacement), nullptr);
    for (const wchar_t* name : {L"../house.dae", L"/models/house.dae", L"file:models/house.dae"})
        EXPECT_EQ(library.getModelInstance(name, kPlacement), nullptr);
    EXPECT_EQ(folder->opened.size(), 3u);
}

TEST(ModelLibraries, TheModelStoreReadsThroughTheLibrary)
{
    installModelLibraryIfNone();
    iotest::Released<ModelFiles> folder{new ModelFiles};
    folder->files["objects.xml"] =
        "<buildings><building><matrix>1 0 0 10 0 1 0 20 0 0 1 0 0 0 0 1</matrix><parts>"
        "<part layer_id='3' object_id='7' model='models/house.dae'/></parts></building></buildings>";
    folder->files["models/house.dae"] = collada_writer::write(collada_writer::house());
    const tmmath::SpaceUnit unit(1.0f);
    ModelCache store(folder.get(), &unit, nullptr);
    const auto construction = store.makeConstruction(2, 7);
    ASSERT_NE(construction, nullptr);
    const SceneNodePtr node = construction->constructSceneNode();
    const auto* instance = dynamic_cast<const CModelSceneInstance*>(node.get());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->world.m[12], 10.0f);
    EXPECT_EQ(instance->world.m[13], 20.0f);
    EXPECT_EQ(instance->scene->meshList.size(), 2u);
    model_loader_factory() = nullptr;
}
