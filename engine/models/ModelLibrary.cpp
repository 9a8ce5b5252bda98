#include "engine/models/ModelLibrary.h"

#include "engine/construction/SceneConstruction.h"
#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/models/CModelScene.h"
#include "engine/models/CModelSceneInstance.h"
#include "engine/models/collada/CColladaImage.h"

#include "data/unicore/text.h"

#include <boost/make_shared.hpp>

namespace tme {
namespace tmrender {

namespace {

// A construction whose scene branch is a model instance made beforehand.
class ModelInstanceConstruction : public ISceneConstruction
{
public:
    explicit ModelInstanceConstruction(const SceneNodePtr& instance) { node = instance; }
    SceneNodePtr constructSceneNode() override { return node; }
};

} // namespace

ModelLibrary::ModelLibrary(tml::IFileSystemMinimal* models, const tmmath::SpaceUnit& unit, CSurfaceManager* surfaces)
    : loader_(models, unit, surfaces)
{
}

ModelLibrary::~ModelLibrary() = default;

boost::intrusive_ptr<CModelSceneInstance> ModelLibrary::getModelInstance(const std::wstring& name, const float* placement)
{
    auto found = models_.find(name);
    if (found == models_.end()) {
        const std::string fileName = unicore::utf32_to_utf8(name.c_str());
        tml::IFileSystemMinimal* folder = loader_.source();
        if (!folder || !collada::isRelativeImageName(fileName.c_str()))
            return nullptr;
        tml::IReadFile* file = folder->openReadFile(string<char>(fileName.c_str()));
        if (!file)
            return nullptr;
        boost::intrusive_ptr<CModelScene> model;
        try {
            model = loader_.load(file, true);
        } catch (...) {
            file->releaseReference();
            throw;
        }
        file->releaseReference();
        found = models_.emplace(name, model).first;
    }
    return boost::intrusive_ptr<CModelSceneInstance>(found->second->createInstance(placement));
}

boost::shared_ptr<ISceneConstruction> ModelLibrary::getModelConstruction(const std::wstring& path, const float* matrix)
{
    boost::intrusive_ptr<CModelSceneInstance> instance = getModelInstance(path, matrix);
    if (!instance)
        return nullptr;
    return boost::make_shared<ModelInstanceConstruction>(SceneNodePtr(instance.get()));
}

void installModelLibraryIfNone()
{
    if (model_loader_factory())
        return;
    model_loader_factory() = [](tml::IFileSystemMinimal* models, const tmmath::SpaceUnit* unit, CSurfaceManager* surfaces) {
        const tmmath::SpaceUnit metres(1.0f);
        return std::unique_ptr<ModelLoader>(new ModelLibrary(models, unit ? *unit : metres, surfaces));
    };
}

} // namespace tmrender
} // namespace tme
