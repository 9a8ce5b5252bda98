#include "engine/models/collada/CColladaRoot.h"

#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/io/tmMath.h"
#include "engine/models/CModelScene.h"
#include "engine/scene/CSurfaceManager.h"

#include <cstring>

namespace tme {
namespace tmrender {
namespace collada {

SColladaReadState& readState(CColladaRoot* root)
{
    return root->state;
}

CColladaRoot* CColladaElement::root()
{
    // Only the root is made without a document.
    return document ? document : static_cast<CColladaRoot*>(this);
}

CColladaScene::~CColladaScene() = default;

void CColladaScene::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "instance_visual_scene"))
        readFirst(reader, visualSceneInstance);
    else if (sameName(childName, "instance_physics_scene"))
        physicsSceneInstances.push_back(readNew<CColladaInstance>(reader));
    else
        CColladaElementWithExtra::readChild(reader, childName);
}

void CColladaScene::evaluate(CModelScene& model, CColladaVisualSceneLibrary* visualScenes, const NodeItems* nodes)
{
    if (!visualSceneInstance)
        return;
    if (!visualSceneInstance->target && visualScenes)
        visualSceneInstance->target = findById(visualScenes->items, visualSceneInstance->url);
    if (visualSceneInstance->target)
        static_cast<CColladaVisualScene*>(visualSceneInstance->target)->evaluate(model, nodes);
}

CColladaRoot::CColladaRoot(ISurfaceManager* imageLoader, const tmmath::SpaceUnit* unit)
    : CColladaElementWithExtra(nullptr, nullptr)
    , imageLoader(imageLoader)
    , unit(unit)
{
}

CColladaRoot::~CColladaRoot()
{
    // The tree goes before the model it was evaluated into.
    scene.reset();
    visualScenes.reset();
    geometries.reset();
    nodes.reset();
    materials.reset();
    effects.reset();
    images.reset();
    animations.reset();
    animationClips.reset();
    cameras.reset();
    controllers.reset();
    forceFields.reset();
    lights.reset();
}

void CColladaRoot::readAttributes(Reader* reader)
{
    CColladaElementWithExtra::readAttributes(reader);
    version = readAttribute(reader, "version");
}

void CColladaRoot::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "scene"))
        readFirst(reader, scene);
    else if (sameName(childName, "library_visual_scenes"))
        readFirst(reader, visualScenes);
    else if (sameName(childName, "library_geometries"))
        readFirst(reader, geometries);
    else if (sameName(childName, "library_nodes"))
        readFirst(reader, nodes);
    else if (sameName(childName, "library_effects"))
        readFirst(reader, effects);
    else if (sameName(childName, "library_images"))
        readFirst(reader, images, imageLoader);
    else if (sameName(childName, "library_materials"))
        readFirst(reader, materials);
    else if (sameName(childName, "library_animations"))
        readFirst(reader, animations);
    else if (sameName(childName, "library_animation_clips"))
        readFirst(reader, animationClips);
    else if (sameName(childName, "library_cameras"))
        readFirst(reader, cameras);
    else if (sameName(childName, "library_controllers"))
        readFirst(reader, controllers);
    else if (sameName(childName, "library_force_fields"))
        readFirst(reader, forceFields);
    else if (sameName(childName, "library_lights"))
        readFirst(reader, lights);
    else
        CColladaElementWithExtra::readChild(reader, childName);
}

CModelScene* CColladaRoot::buildModelScene(bool outline)
{
    if (model)
        return model.get();
    const std::uint32_t materialCount = materials ? std::uint32_t(materials->items.size()) : 0;
    const std::uint32_t meshCount = geometries ? std::uint32_t(geometries->items.size()) : 0;
    model = new CModelScene(materialCount, meshCount);
    if (materials)
        materials->fillModelScene(*model);
    if (geometries)
        geometries->buildMeshes(*model, outline);
    return model.get();
}

CModelScene* CColladaRoot::evaluate(bool outline)
{
    if (model)
        return model.get();
    CModelScene* built = buildModelScene(outline);
    const float metres = asset ? asset->unit : 1.0f;
    const float s = unit ? metres * unit->inverse : metres;
    float matrix[16];
    std::memcpy(matrix, tmmath::IdentityMatrix.m, sizeof matrix);
    matrix[0] = matrix[5] = matrix[10] = s;
    if (asset && asset->upAxis == SColladaAsset::YUp) {
        matrix[5] = 0.0f;
        matrix[10] = 0.0f;
        matrix[6] = -s;
        matrix[9] = s;
    } else if (asset && asset->upAxis == SColladaAsset::XUp) {
        matrix[0] = 0.0f;
        matrix[10] = 0.0f;
        matrix[2] = -s;
        matrix[8] = s;
    }
    built->setMatrix(matrix);
    if (scene)
        scene->evaluate(*built, visualScenes.get(), nodes ? &nodes->items : nullptr);
    return built;
}

} // namespace collada

ColladaModelLoader::ColladaModelLoader(tml::IFileSystemMinimal* source, const tmmath::SpaceUnit& unit,
                                       CSurfaceManager* surfaces)
    : source_(source)
    , unit_(unit)
{
    if (source_)
        source_->addReference();
    if (surfaces)
        images_ = surfaces->cloneWithFileSystem(source);
}

ColladaModelLoader::~ColladaModelLoader()
{
    if (source_)
        source_->releaseReference();
}

CModelScene* ColladaModelLoader::load(tml::IReadFile* file, bool outline)
{
    collada::CColladaRoot root(images_.get(), &unit_);
    if (tml::IXMLReaderUTF8* reader = file ? tml::createCharXMLReader(file) : nullptr) {
        while (reader->nextNode()) {
            if (reader->getNodeKind() == tml::XmlNodeKind::Element && collada::sameName(reader->getCurrentName(), "COLLADA")) {
                root.state.indexScratch.reserve(collada::SColladaReadState::kMaxListValues);
                root.read(reader);
                root.state.indexScratch = std::vector<std::int32_t>();
                break;
            }
        }
        reader->releaseReference();
    }
    lastModel_ = root.evaluate(outline);
    return lastModel_.get();
}

} // namespace tmrender
} // namespace tme
