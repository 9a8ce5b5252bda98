#include "engine/models/collada/CColladaProfileFx.h"

namespace tme {
namespace tmrender {
namespace collada {

namespace {

// Calls handle(name) for each element start inside the channel element `elementName` (which
// consumes it or leaves it to be skipped) until its end tag.
template <typename Handle>
void ReadChannel(Reader* reader, const char* elementName, Handle&& handle)
{
    if (reader->isSelfClosing())
        return;
    const String ownName(elementName);
    while (reader->nextNode()) {
        const tml::XmlNodeKind kind = reader->getNodeKind();
        if (kind == tml::XmlNodeKind::ElementEnd && sameName(reader->getCurrentName(), ownName.c_str()))
            return;
        if (kind != tml::XmlNodeKind::Element)
            continue;
        const String name(reader->getCurrentName());
        if (!handle(name.c_str()))
            skipElement(reader);
    }
}

// The children profiles and techniques share: images, parameters, code and includes. False for
// any other child.
bool ReadFxChild(CColladaElement& owner, Reader* reader, const char* childName, OwnedList<CColladaImage>& images,
                 OwnedList<CColladaNewParamFx>& params, std::vector<SFxInclude>& includes, String& code)
{
    if (sameName(childName, "image")) {
        images.emplace_back(new CColladaImage(owner.root(), &owner));
        images.back()->read(reader);
    } else if (sameName(childName, "newparam")) {
        params.emplace_back(new CColladaNewParamFx(owner.root(), &owner));
        params.back()->read(reader);
    } else if (sameName(childName, "code")) {
        code = readElementText(reader);
    } else if (sameName(childName, "include")) {
        includes.emplace_back(reader);
    } else {
        return false;
    }
    return true;
}

} // namespace

SColorOrTexture::SColorOrTexture(Reader* reader, const char* elementName)
{
    ReadChannel(reader, elementName, [&](const char* name) {
        if (sameName(name, "color")) {
            readFloatValues(reader, 4, color);
        } else if (sameName(name, "param")) {
            param = readRefAttribute(reader, "ref");
        } else if (sameName(name, "texture")) {
            texture = readAttribute(reader, "texture");
            texcoord = readAttribute(reader, "texcoord");
        } else {
            return false;
        }
        return true;
    });
}

STransparentColorOrTexture::STransparentColorOrTexture(Reader* reader, const char* elementName)
    : opaque(readAttribute(reader, "opaque"))
{
    static_cast<SColorOrTexture&>(*this) = SColorOrTexture(reader, elementName);
}

SFloatOrParam::SFloatOrParam(Reader* reader, const char* elementName)
{
    ReadChannel(reader, elementName, [&](const char* name) {
        if (sameName(name, "float"))
            readFloatValues(reader, 1, &value);
        else if (sameName(name, "param"))
            param = readRefAttribute(reader, "ref");
        else
            return false;
        return true;
    });
}

SFxInclude::SFxInclude(Reader* reader)
    : sid(readAttribute(reader, "sid"))
    , url(readRefAttribute(reader, "url"))
{
}

CColladaColorFx::CColladaColorFx(CColladaRoot* document, CColladaElement* parent, std::int32_t model)
    : CColladaElement(document, parent)
    , model(model)
{
}

CColladaColorFx::~CColladaColorFx() = default;

void CColladaColorFx::readChild(Reader* reader, const char* childName)
{
    struct ColourChannel
    {
        const char* name;
        std::unique_ptr<SColorOrTexture> CColladaColorFx::*field;
    };
    struct NumberChannel
    {
        const char* name;
        std::unique_ptr<SFloatOrParam> CColladaColorFx::*field;
    };
    static const ColourChannel kColours[] = {
        {"diffuse", &CColladaColorFx::diffuse},   {"ambient", &CColladaColorFx::ambient},
        {"emission", &CColladaColorFx::emission}, {"specular", &CColladaColorFx::specular},
        {"reflective", &CColladaColorFx::reflective}};
    static const NumberChannel kNumbers[] = {
        {"reflectivity", &CColladaColorFx::reflectivity}, {"transparency", &CColladaColorFx::transparency},
        {"refraction", &CColladaColorFx::refraction},     {"shininess", &CColladaColorFx::shininess}};
    for (const ColourChannel& channel : kColours)
        if (sameName(childName, channel.name)) {
            if (this->*channel.field)
                skipElement(reader);
            else
                (this->*channel.field).reset(new SColorOrTexture(reader, childName));
            return;
        }
    for (const NumberChannel& channel : kNumbers)
        if (sameName(childName, channel.name)) {
            if (this->*channel.field)
                skipElement(reader);
            else
                (this->*channel.field).reset(new SFloatOrParam(reader, childName));
            return;
        }
    if (sameName(childName, "transparent")) {
        if (transparent)
            skipElement(reader);
        else
            transparent.reset(new STransparentColorOrTexture(reader, childName));
        return;
    }
    CColladaElement::readChild(reader, childName);
}

CColladaTechniqueFx::~CColladaTechniqueFx() = default;

void CColladaTechniqueFx::readChild(Reader* reader, const char* childName)
{
    static const char* const kModels[] = {"constant", "lambert", "blinn", "phong"};
    for (std::int32_t model = 0; model < 4; ++model)
        if (sameName(childName, kModels[model])) {
            readFirst(reader, shadingModel, model);
            return;
        }
    if (sameName(childName, "annotate"))
        annotations.push_back(readNew<CColladaAnnotate>(reader));
    else if (sameName(childName, "setparam"))
        setParams.push_back(readNew<CColladaSetParamFx>(reader));
    else if (!ReadFxChild(*this, reader, childName, images, params, includes, code))
        CColladaElementWithExtra::readChild(reader, childName);
}

CColladaProfileFx::CColladaProfileFx(CColladaRoot* document, CColladaElement* parent, std::int32_t profileKind)
    : CColladaElementWithExtra(document, parent)
    , profileKind(profileKind)
{
}

CColladaProfileFx::~CColladaProfileFx() = default;

void CColladaProfileFx::readAttributes(Reader* reader)
{
    CColladaElementWithExtra::readAttributes(reader);
    platform = readAttribute(reader, "platform");
}

void CColladaProfileFx::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "technique"))
        techniques.push_back(readNew<CColladaTechniqueFx>(reader));
    else if (!ReadFxChild(*this, reader, childName, images, params, includes, code))
        CColladaElementWithExtra::readChild(reader, childName);
}

} // namespace collada
} // namespace tmrender
} // namespace tme
