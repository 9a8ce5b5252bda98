#include "engine/models/collada/CColladaElement.h"

#include "engine/models/collada/SColladaReadState.h"

namespace tme {
namespace tmrender {
namespace collada {

CColladaElement::CColladaElement(CColladaRoot* document, CColladaElement* parent)
    : document(document)
    , parent(parent)
{
}

CColladaElement::~CColladaElement() = default;

void CColladaElement::read(Reader* reader)
{
    SColladaReadState& state = readState(root());
    if (state.depth >= kMaxDepth) {
        skipElement(reader);
        return;
    }
    ++state.depth;
    readAttributes(reader);
    if (!reader->isSelfClosing()) {
        const String ownName(reader->getCurrentName());
        readContent(reader, ownName.c_str());
    }
    --state.depth;
}

void CColladaElement::readAttributes(Reader* reader)
{
    name = readAttribute(reader, "name");
    id = readAttribute(reader, "id");
    if (id.size() == 0)
        id = readAttribute(reader, "sid");
    if (id.size() == 0)
        id = name;
}

void CColladaElement::readContent(Reader* reader, const char* ownName)
{
    while (reader->nextNode()) {
        const tml::XmlNodeKind kind = reader->getNodeKind();
        if (kind == tml::XmlNodeKind::Element) {
            const String childName(reader->getCurrentName());
            readChild(reader, childName.c_str());
        } else if (kind == tml::XmlNodeKind::ElementEnd && sameName(reader->getCurrentName(), ownName)) {
            return;
        }
    }
}

void CColladaElement::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "asset") && !asset)
        asset.reset(new SColladaAsset(reader));
    else
        skipElement(reader);
}

CColladaElementWithExtra::~CColladaElementWithExtra() = default;

void CColladaElementWithExtra::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "extra"))
        extras.push_back(readNew<CColladaExtra>(reader));
    else
        CColladaElement::readChild(reader, childName);
}

CColladaTechniques::~CColladaTechniques() = default;

void CColladaTechniques::readCommonTech(Reader* reader, const char* endName)
{
    while (reader->nextNode()) {
        const tml::XmlNodeKind kind = reader->getNodeKind();
        if (kind == tml::XmlNodeKind::Element) {
            const String childName(reader->getCurrentName());
            readCommonTechChild(reader, childName.c_str());
        } else if (kind == tml::XmlNodeKind::ElementEnd && sameName(reader->getCurrentName(), endName)) {
            return;
        }
    }
}

void CColladaTechniques::readCommonTechChild(Reader* reader, const char*)
{
    skipElement(reader);
}

bool CColladaTechniques::readTechniqueChild(CColladaElement* self, Reader* reader, const char* childName)
{
    if (sameName(childName, "technique_common")) {
        if (!reader->isSelfClosing()) {
            // Nested technique_common content counts towards the depth like any element.
            SColladaReadState& state = readState(self->root());
            if (state.depth >= CColladaElement::kMaxDepth) {
                skipElement(reader);
            } else {
                ++state.depth;
                readCommonTech(reader, "technique_common");
                --state.depth;
            }
        }
        return true;
    }
    if (sameName(childName, "technique")) {
        Owned<CColladaTechnique> technique(new CColladaTechnique(self->root(), self));
        technique->read(reader);
        techniques.push_back(std::move(technique));
        return true;
    }
    return false;
}

void CColladaTechElement::readChild(Reader* reader, const char* childName)
{
    if (!readTechniqueChild(this, reader, childName))
        CColladaElement::readChild(reader, childName);
}

void CColladaTechElementWithExtra::readChild(Reader* reader, const char* childName)
{
    if (!readTechniqueChild(this, reader, childName))
        CColladaElementWithExtra::readChild(reader, childName);
}

SColladaParam::SColladaParam(Reader* reader)
    : sid(readAttribute(reader, "sid"))
    , name(readAttribute(reader, "name"))
    , semantic(readAttribute(reader, "semantic"))
{
    const String typeName = readAttribute(reader, "type");
    static const char* const kScalarTypes[] = {"float", "int", "uint", "bool"};
    for (std::int32_t i = 0; i < 4; ++i)
        if (sameName(typeName.c_str(), kScalarTypes[i])) {
            type = i + 1;
            return;
        }
    value = readElementText(reader);
}

std::uint32_t SSidFloat::read(Reader* reader)
{
    sid = readAttribute(reader, "sid");
    return readFloatValues(reader, 1, &value);
}

std::uint32_t SSidFloat4::read(Reader* reader)
{
    sid = readAttribute(reader, "sid");
    count = readFloatValues(reader, 4, values);
    return count;
}

CColladaExtra::~CColladaExtra() = default;

void CColladaExtra::readAttributes(Reader* reader)
{
    CColladaElement::readAttributes(reader);
    type = readAttribute(reader, "type");
}

void CColladaExtra::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "technique"))
        techniques.push_back(readNew<CColladaTechnique>(reader));
    else
        CColladaElement::readChild(reader, childName);
}

void CColladaTechnique::readAttributes(Reader* reader)
{
    CColladaElement::readAttributes(reader);
    profile = readAttribute(reader, "profile");
    xmlns = readAttribute(reader, "xmlns");
}

void CColladaTechnique::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "param"))
        params.emplace_back(reader);
    else
        CColladaElement::readChild(reader, childName);
}

void CColladaInstance::readAttributes(Reader* reader)
{
    CColladaElementWithExtra::readAttributes(reader);
    url = readRefAttribute(reader, "url");
}

} // namespace collada
} // namespace tmrender
} // namespace tme
