#include "engine/models/collada/CColladaInstances.h"

namespace tme {
namespace tmrender {
namespace collada {

void CColladaInstanceMaterial::readAttributes(Reader* reader)
{
    CColladaInstance::readAttributes(reader);
    symbol = readAttribute(reader, "symbol");
    materialTarget = readRefAttribute(reader, "target");
}

void CColladaInstanceMaterial::readChild(Reader* reader, const char* childName)
{
    // Both are read from their start tags alone.
    if (sameName(childName, "bind"))
        binds.push_back(SColladaBind{readAttribute(reader, "semantic"), readAttribute(reader, "target")});
    else if (sameName(childName, "bind_vertex_input"))
        vertexInputBinds.push_back(SColladaBindVertexInput{readAttribute(reader, "semantic"),
                                                           readAttribute(reader, "input_semantic"),
                                                           readIntAttribute(reader, "input_set")});
    else
        CColladaInstance::readChild(reader, childName);
}

CColladaBindMaterial::~CColladaBindMaterial() = default;

void CColladaBindMaterial::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "param"))
        params.emplace_back(reader);
    else
        CColladaTechElementWithExtra::readChild(reader, childName);
}

void CColladaBindMaterial::readCommonTechChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "instance_material"))
        instanceMaterials.push_back(readNew<CColladaInstanceMaterial>(reader));
    else
        CColladaTechElementWithExtra::readChild(reader, childName);
}

CColladaInstanceGeometry::~CColladaInstanceGeometry() = default;

void CColladaInstanceGeometry::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "bind_material"))
        readFirst(reader, bindMaterial);
    else
        CColladaInstance::readChild(reader, childName);
}

CColladaInstanceController::~CColladaInstanceController() = default;

void CColladaInstanceController::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "bind_material")) {
        readFirst(reader, bindMaterial);
    } else if (sameName(childName, "skeleton")) {
        String text = readElementText(reader);
        if (text.size() > 0)
            skeletons.push_back(text);
    } else {
        CColladaInstance::readChild(reader, childName);
    }
}

void CColladaInstanceEffect::CTechniqueHint::readAttributes(Reader* reader)
{
    CColladaElement::readAttributes(reader);
    platform = readAttribute(reader, "platform");
    profile = readAttribute(reader, "profile");
    ref = readAttribute(reader, "ref");
}

CColladaInstanceEffect::~CColladaInstanceEffect() = default;

void CColladaInstanceEffect::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "technique_hint"))
        techniqueHints.push_back(readNew<CTechniqueHint>(reader));
    else if (sameName(childName, "setparam"))
        parameters.push_back(readNew<CColladaSetParamFx>(reader));
    else
        CColladaInstance::readChild(reader, childName);
}

} // namespace collada
} // namespace tmrender
} // namespace tme
