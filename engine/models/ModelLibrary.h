#pragma once

#include "engine/data/ModelCache.h"
#include "engine/models/collada/CColladaRoot.h"

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <unordered_map>

namespace tme {
namespace tmrender {

class CModelScene;
class CModelSceneInstance;

// The city's models by name: each COLLADA document of the models folder is read once, on its
// first request, and kept; every request answers a new instance placed by its matrix. A name
// that leaves the models folder (absolute, with a scheme or drive, or through "..") or names no
// file answers none, and is tried again next time. One thread at a time.
class ModelLibrary : public ModelLoader
{
public:
    ModelLibrary(tml::IFileSystemMinimal* models, const tmmath::SpaceUnit& unit, CSurfaceManager* surfaces);
    ~ModelLibrary() override;

    // A new instance of the model `name` placed by `placement` (16 floats, column by column);
    // null when the model cannot be opened.
    boost::intrusive_ptr<CModelSceneInstance> getModelInstance(const std::wstring& name, const float* placement);
    // The same as a scene construction whose branch is the instance.
    boost::shared_ptr<ISceneConstruction> getModelConstruction(const std::wstring& path, const float* matrix) override;

private:
    ColladaModelLoader loader_;
    std::unordered_map<std::wstring, boost::intrusive_ptr<CModelScene>> models_;
};

// Installs the model library as the model store's loader, unless one is installed already.
// Called once at start-up, before any store is made.
void installModelLibraryIfNone();

} // namespace tmrender
} // namespace tme
