#include "engine/models/collada/CColladaPeriphery.h"

namespace tme {
namespace tmrender {
namespace collada {

CColladaAnimation::CAnimationSampler::~CAnimationSampler() = default;

void CColladaAnimation::CAnimationSampler::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "input"))
        inputs.push_back(readNew<CColladaInput>(reader));
    else
        CColladaElement::readChild(reader, childName);
}

CColladaAnimation::~CColladaAnimation() = default;

void CColladaAnimation::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "source"))
        sources.push_back(readNew<CColladaSource>(reader));
    else if (sameName(childName, "sampler"))
        samplers.push_back(readNew<CAnimationSampler>(reader));
    else if (sameName(childName, "channel"))
        channels.push_back(SAnimationChannel{readRefAttribute(reader, "source"), readAttribute(reader, "target")});
    else if (sameName(childName, "animation"))
        animations.push_back(readNew<CColladaAnimation>(reader));
    else
        CColladaElementWithExtra::readChild(reader, childName);
}

CColladaAnimationClip::~CColladaAnimationClip() = default;

void CColladaAnimationClip::readAttributes(Reader* reader)
{
    CColladaElementWithExtra::readAttributes(reader);
    start = readFloatAttribute(reader, "start");
    end = readFloatAttribute(reader, "end");
}

void CColladaAnimationClip::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "instance_animation"))
        instances.push_back(readNew<CColladaInstance>(reader));
    else
        CColladaElementWithExtra::readChild(reader, childName);
}

void CColladaCamera::CCameraOptics::readCommonTechChild(Reader* reader, const char* childName)
{
    const bool orthographic = sameName(childName, "orthographic");
    if (orthographic || sameName(childName, "perspective")) {
        projection = orthographic ? 1 : 0;
        if (!reader->isSelfClosing()) {
            const String ownName(childName);
            readCommonTech(reader, ownName.c_str());
        }
        return;
    }
    struct Parameter
    {
        const char* name;
        SSidFloat CCameraOptics::*field;
    };
    static const Parameter kParameters[] = {
        {"xfov", &CCameraOptics::x}, {"xmag", &CCameraOptics::x}, {"yfov", &CCameraOptics::y},
        {"ymag", &CCameraOptics::y}, {"aspect_ratio", &CCameraOptics::aspectRatio},
        {"znear", &CCameraOptics::zNear}, {"zfar", &CCameraOptics::zFar}};
    for (const Parameter& parameter : kParameters)
        if (sameName(childName, parameter.name)) {
            (this->*parameter.field).read(reader);
            return;
        }
    skipElement(reader);
}

CColladaCamera::~CColladaCamera() = default;

void CColladaCamera::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "optics"))
        readFirst(reader, optics);
    else if (sameName(childName, "imager"))
        readFirst(reader, imager);
    else
        CColladaElementWithExtra::readChild(reader, childName);
}

CColladaLight::~CColladaLight() = default;

void CColladaLight::readCommonTechChild(Reader* reader, const char* childName)
{
    static const char* const kKinds[] = {"ambient", "directional", "point", "spot"};
    for (std::int32_t k = 0; k < 4; ++k)
        if (sameName(childName, kKinds[k])) {
            kind = k;
            const String ownName(childName);
            ReadKind(reader, ownName.c_str());
            return;
        }
    skipElement(reader);
}

void CColladaLight::ReadKind(Reader* reader, const char* kindName)
{
    if (reader->isSelfClosing())
        return;
    struct Parameter
    {
        const char* name;
        std::unique_ptr<SSidFloat> CColladaLight::*field;
    };
    static const Parameter kParameters[] = {
        {"constant_attenuation", &CColladaLight::constantAttenuation},
        {"linear_attenuation", &CColladaLight::linearAttenuation},
        {"quadratic_attenuation", &CColladaLight::quadraticAttenuation},
        {"falloff_angle", &CColladaLight::falloffAngle},
        {"falloff_exponent", &CColladaLight::falloffExponent}};
    while (reader->nextNode()) {
        const tml::XmlNodeKind nodeKind = reader->getNodeKind();
        if (nodeKind == tml::XmlNodeKind::ElementEnd && sameName(reader->getCurrentName(), kindName))
            return;
        if (nodeKind != tml::XmlNodeKind::Element)
            continue;
        const String name(reader->getCurrentName());
        if (sameName(name.c_str(), "color")) {
            color.read(reader);
            continue;
        }
        bool taken = false;
        for (const Parameter& parameter : kParameters)
            if (sameName(name.c_str(), parameter.name) && !(this->*parameter.field)) {
                (this->*parameter.field).reset(new SSidFloat(reader));
                taken = true;
            }
        if (!taken)
            skipElement(reader);
    }
}

CColladaController::~CColladaController() = default;

void CColladaController::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "skin"))
        readFirst(reader, skin);
    else if (sameName(childName, "morph"))
        readFirst(reader, morph);
    else
        CColladaElementWithExtra::readChild(reader, childName);
}

} // namespace collada
} // namespace tmrender
} // namespace tme
