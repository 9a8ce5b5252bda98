#pragma once

#include "engine/models/collada/CColladaEffect.h"
#include "engine/models/collada/CColladaGeometry.h"
#include "engine/models/collada/CColladaNode.h"
#include "engine/models/collada/CColladaPeriphery.h"
#include "engine/models/collada/SColladaReadState.h"
#include "engine/scene/ViewGeometry.h"

#include <boost/intrusive_ptr.hpp>

namespace tme {

namespace tml {
class IFileSystemMinimal;
class IReadFile;
} // namespace tml

namespace tmrender {

class CModelScene;
class CSurfaceManager;
class ISurfaceManager;

namespace collada {

// "scene": the visual scene instance that the model is evaluated from.
class CColladaScene : public CColladaElementWithExtra
{
public:
    using CColladaElementWithExtra::CColladaElementWithExtra;
    ~CColladaScene() override;
    void readChild(Reader* reader, const char* childName) override;
    // Evaluates the visual scene the instance names (the first with that id) into the model.
    void evaluate(CModelScene& model, CColladaVisualSceneLibrary* visualScenes, const NodeItems* nodes);

    Owned<CColladaInstance> visualSceneInstance;
    OwnedList<CColladaInstance> physicsSceneInstances;
};

// "COLLADA": the document's libraries (the first of each kind; physics libraries are skipped),
// read whole before anything is evaluated.
class CColladaRoot : public CColladaElementWithExtra
{
public:
    // `imageLoader` loads the textures (may be null); `unit` converts metres into scene units
    // (not owned).
    CColladaRoot(ISurfaceManager* imageLoader, const tmmath::SpaceUnit* unit);
    ~CColladaRoot() override;
    void readAttributes(Reader* reader) override;
    void readChild(Reader* reader, const char* childName) override;

    // The model with its materials and meshes; made once.
    CModelScene* buildModelScene(bool outline);
    // The whole model: materials, meshes, the root transform from the asset's unit and up axis,
    // then the node tree of the scene.
    CModelScene* evaluate(bool outline);

    String version;
    Owned<CColladaScene> scene;
    Owned<CColladaVisualSceneLibrary> visualScenes;
    Owned<CColladaGeometryLibrary> geometries;
    Owned<CColladaNodeLibrary> nodes;
    Owned<CColladaEffectLibrary> effects;
    Owned<CColladaImageLibrary> images;
    Owned<CColladaMaterialLibrary> materials;
    Owned<CColladaAnimationLibrary> animations;
    Owned<CColladaAnimationClipLibrary> animationClips;
    Owned<CColladaCameraLibrary> cameras;
    Owned<CColladaControllerLibrary> controllers;
    Owned<CColladaForceFieldLibrary> forceFields;
    Owned<CColladaLightLibrary> lights;
    ISurfaceManager* imageLoader;
    const tmmath::SpaceUnit* unit;
    boost::intrusive_ptr<CModelScene> model;
    SColladaReadState state;
};

} // namespace collada

// Reads the models of one model source: each load turns one COLLADA file into a model. Loads
// on one loader run one at a time; loaders share nothing.
class ColladaModelLoader
{
public:
    // Keeps a reference to `source` (may be null) and a copy of `unit`; textures load through a
    // surface manager of `surfaces` bound to the source (none without `surfaces`).
    ColladaModelLoader(tml::IFileSystemMinimal* source, const tmmath::SpaceUnit& unit, CSurfaceManager* surfaces);
    ~ColladaModelLoader();
    ColladaModelLoader(const ColladaModelLoader&) = delete;
    ColladaModelLoader& operator=(const ColladaModelLoader&) = delete;

    // The model of `file` (from its first "COLLADA" element; an empty model when there is none
    // or `file` is null); never null. With `outline`, triangle primitives get their outer edges.
    // A broken file gives the model of what was read. Only memory exhaustion escapes.
    CModelScene* load(tml::IReadFile* file, bool outline);

    tml::IFileSystemMinimal* source() const { return source_; }
    const tmmath::SpaceUnit& unit() const { return unit_; }

private:
    tml::IFileSystemMinimal* source_;
    boost::intrusive_ptr<ISurfaceManager> images_;
    tmmath::SpaceUnit unit_;
    boost::intrusive_ptr<CModelScene> lastModel_;
};

} // namespace tmrender
} // namespace tme
