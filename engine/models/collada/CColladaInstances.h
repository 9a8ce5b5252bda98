#pragma once

#include "engine/models/collada/CColladaParamFx.h"

namespace tme {
namespace tmrender {

class CModelMesh;

namespace collada {

// "bind" inside "instance_material".
struct SColladaBind
{
    String semantic;
    String target; // as written, '#' included
};

// "bind_vertex_input" inside "instance_material".
struct SColladaBindVertexInput
{
    String semantic;
    String inputSemantic;
    std::int32_t inputSet = 0;
};

// "instance_material": kept, never consulted (primitives find their material by name).
class CColladaInstanceMaterial : public CColladaInstance
{
public:
    using CColladaInstance::CColladaInstance;
    void readAttributes(Reader* reader) override;
    void readChild(Reader* reader, const char* childName) override;

    String symbol;
    String materialTarget; // without one leading '#'
    std::vector<SColladaBind> binds;
    std::vector<SColladaBindVertexInput> vertexInputBinds;
};

// "bind_material": its params and the instance materials of its technique_common.
class CColladaBindMaterial : public CColladaTechElementWithExtra
{
public:
    using CColladaTechElementWithExtra::CColladaTechElementWithExtra;
    ~CColladaBindMaterial() override;
    void readChild(Reader* reader, const char* childName) override;
    void readCommonTechChild(Reader* reader, const char* childName) override;

    std::vector<SColladaParam> params;
    OwnedList<CColladaInstanceMaterial> instanceMaterials;
};

// "instance_geometry": its url names the mesh attached to the node (resolved against the
// model's meshes into `mesh`).
class CColladaInstanceGeometry : public CColladaInstance
{
public:
    using CColladaInstance::CColladaInstance;
    ~CColladaInstanceGeometry() override;
    void readChild(Reader* reader, const char* childName) override;

    Owned<CColladaBindMaterial> bindMaterial;
    CModelMesh* mesh = nullptr; // not owned; null until resolved
};

// "instance_controller": kept, never consulted.
class CColladaInstanceController : public CColladaInstance
{
public:
    using CColladaInstance::CColladaInstance;
    ~CColladaInstanceController() override;
    void readChild(Reader* reader, const char* childName) override;

    Owned<CColladaBindMaterial> bindMaterial;
    std::vector<String> skeletons; // as written
};

// "instance_effect": its url names the effect of a material; hints and settings are kept.
class CColladaInstanceEffect : public CColladaInstance
{
public:
    class CTechniqueHint : public CColladaElement
    {
    public:
        using CColladaElement::CColladaElement;
        void readAttributes(Reader* reader) override;

        String platform;
        String profile;
        String ref;
    };

    using CColladaInstance::CColladaInstance;
    ~CColladaInstanceEffect() override;
    void readChild(Reader* reader, const char* childName) override;

    OwnedList<CTechniqueHint> techniqueHints;
    OwnedList<CColladaSetParamFx> parameters;
};

} // namespace collada
} // namespace tmrender
} // namespace tme
