#pragma once

#include "engine/models/collada/CColladaSource.h"

namespace tme {
namespace tmrender {
namespace collada {

// Elements a document may carry that give the model nothing: animations and clips, cameras and
// lights, controllers and force fields. They are read so that such documents read through, kept
// as read, and released with the document.

// "channel": its source (without '#') and its target as written.
struct SAnimationChannel
{
    String source;
    String target;
};

// "animation": sources, samplers, channels and nested animations.
class CColladaAnimation : public CColladaElementWithExtra
{
public:
    class CAnimationSampler : public CColladaElement
    {
    public:
        using CColladaElement::CColladaElement;
        ~CAnimationSampler() override;
        void readChild(Reader* reader, const char* childName) override;

        OwnedList<CColladaInput> inputs;
    };

    using CColladaElementWithExtra::CColladaElementWithExtra;
    ~CColladaAnimation() override;
    void readChild(Reader* reader, const char* childName) override;

    OwnedList<CColladaSource> sources;
    std::vector<SAnimationChannel> channels;
    OwnedList<CAnimationSampler> samplers;
    OwnedList<CColladaAnimation> animations;
};

// "animation_clip": start and end and its animation instances (never resolved).
class CColladaAnimationClip : public CColladaElementWithExtra
{
public:
    using CColladaElementWithExtra::CColladaElementWithExtra;
    ~CColladaAnimationClip() override;
    void readAttributes(Reader* reader) override;
    void readChild(Reader* reader, const char* childName) override;

    float start = 0.0f;
    float end = 0.0f;
    OwnedList<CColladaInstance> instances;
};

// "camera": its first optics and imager.
class CColladaCamera : public CColladaElementWithExtra
{
public:
    // The projection (0 perspective, 1 orthographic) and its parameters, wherever they stand in
    // the common technique.
    class CCameraOptics : public CColladaTechElementWithExtra
    {
    public:
        using CColladaTechElementWithExtra::CColladaTechElementWithExtra;
        void readCommonTechChild(Reader* reader, const char* childName) override;

        std::int32_t projection = 0;
        SSidFloat x;
        SSidFloat y;
        SSidFloat aspectRatio;
        SSidFloat zNear;
        SSidFloat zFar;
    };

    using CColladaElementWithExtra::CColladaElementWithExtra;
    ~CColladaCamera() override;
    void readChild(Reader* reader, const char* childName) override;

    Owned<CCameraOptics> optics;
    Owned<CColladaTechElementWithExtra> imager;
};

// "light": its kind (0 ambient, 1 directional, 2 point, 3 spot), colour and the first of each
// attenuation and falloff parameter (none when absent).
class CColladaLight : public CColladaTechElementWithExtra
{
public:
    using CColladaTechElementWithExtra::CColladaTechElementWithExtra;
    ~CColladaLight() override;
    void readCommonTechChild(Reader* reader, const char* childName) override;

    std::int32_t kind = 0;
    SSidFloat4 color;
    std::unique_ptr<SSidFloat> constantAttenuation;
    std::unique_ptr<SSidFloat> linearAttenuation;
    std::unique_ptr<SSidFloat> quadraticAttenuation;
    std::unique_ptr<SSidFloat> falloffAngle;
    std::unique_ptr<SSidFloat> falloffExponent;

private:
    void ReadKind(Reader* reader, const char* kindName);
};

// "skin" and "morph": recognised, their content skipped.
class CColladaSkin : public CColladaElementWithExtra
{
public:
    using CColladaElementWithExtra::CColladaElementWithExtra;
};

class CColladaMorph : public CColladaElementWithExtra
{
public:
    using CColladaElementWithExtra::CColladaElementWithExtra;
};

// "controller": its first skin and first morph.
class CColladaController : public CColladaElementWithExtra
{
public:
    using CColladaElementWithExtra::CColladaElementWithExtra;
    ~CColladaController() override;
    void readChild(Reader* reader, const char* childName) override;

    Owned<CColladaMorph> morph;
    Owned<CColladaSkin> skin;
};

// "force_field": kept as a bare element.
class CColladaForceField : public CColladaElementWithExtra
{
public:
    using CColladaElementWithExtra::CColladaElementWithExtra;
};

#define QZ_COLLADA_LIBRARY(Library, Item, itemName)                                                        \
    class Library : public CColladaLibrary<Item>                                                           \
    {                                                                                                      \
    public:                                                                                                \
        Library(CColladaRoot* document, CColladaElement* parent) : CColladaLibrary<Item>(document, parent, itemName) {} \
    };
QZ_COLLADA_LIBRARY(CColladaAnimationLibrary, CColladaAnimation, "animation")
QZ_COLLADA_LIBRARY(CColladaAnimationClipLibrary, CColladaAnimationClip, "animation_clip")
QZ_COLLADA_LIBRARY(CColladaCameraLibrary, CColladaCamera, "camera")
QZ_COLLADA_LIBRARY(CColladaLightLibrary, CColladaLight, "light")
QZ_COLLADA_LIBRARY(CColladaControllerLibrary, CColladaController, "controller")
QZ_COLLADA_LIBRARY(CColladaForceFieldLibrary, CColladaForceField, "force_field")
#undef QZ_COLLADA_LIBRARY

} // namespace collada
} // namespace tmrender
} // namespace tme
