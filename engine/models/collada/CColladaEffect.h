#pragma once

#include "engine/models/collada/CColladaInstances.h"
#include "engine/models/collada/CColladaProfileFx.h"

namespace tme {
namespace tmrender {

class CModelMaterial;
class CModelScene;

namespace collada {

// "effect": its annotations, images, parameters and profiles. Of all that, a material takes
// the diffuse and ambient colours of the first technique of the first common profile and the
// surface its diffuse texture leads to.
class CColladaEffect : public CColladaElementWithExtra
{
public:
    enum ProfileKind : std::int32_t { Common = 0, Gles = 1, Glsl = 2, Cg = 3 };
    using CColladaElementWithExtra::CColladaElementWithExtra;
    ~CColladaEffect() override;
    void readChild(Reader* reader, const char* childName) override;
    // Writes colours and surfaces into a new material; samplers and images of the effect keep
    // what they resolve and load, so a second material of the same effect loads nothing again.
    void fillMaterial(CModelMaterial& material);

    OwnedList<CColladaAnnotate> annotations;
    OwnedList<CColladaImage> images;
    OwnedList<CColladaNewParamFx> params;
    OwnedList<CColladaProfileFx> profiles;

private:
    // The diffuse texture's surface: a sampler of that id, else a surface entry of that name
    // with a surface, else the library image of that id.
    void TakeTexture(CModelMaterial& material, const String& texture, const std::vector<CColladaSampler*>& samplers,
                     CColladaImageLibrary* library);
};

class CColladaEffectLibrary : public CColladaLibrary<CColladaEffect>
{
public:
    CColladaEffectLibrary(CColladaRoot* document, CColladaElement* parent)
        : CColladaLibrary<CColladaEffect>(document, parent, "effect")
    {
    }
};

// "material": its name and the effect its first "instance_effect" names.
class CColladaMaterial : public CColladaElementWithExtra
{
public:
    using CColladaElementWithExtra::CColladaElementWithExtra;
    ~CColladaMaterial() override;
    void readChild(Reader* reader, const char* childName) override;
    // One model material named by the name attribute, appended to the scene; opaque black
    // without an effect.
    void buildModelMaterial(CModelScene& scene);

    Owned<CColladaInstanceEffect> instanceEffect;
};

class CColladaMaterialLibrary : public CColladaLibrary<CColladaMaterial>
{
public:
    CColladaMaterialLibrary(CColladaRoot* document, CColladaElement* parent)
        : CColladaLibrary<CColladaMaterial>(document, parent, "material")
    {
    }
    // One model material per material element, in document order.
    void fillModelScene(CModelScene& scene);
};

// A colour as a model colour word: 0xAARRGGBB with red, green and blue premultiplied by alpha.
// Each channel is 255 × value truncated, through 64 bits, to its low 8 bits; negative values,
// NaN, infinities and values beyond 64 bits give 0.
std::uint32_t packMaterialColor(const float* rgba);

} // namespace collada
} // namespace tmrender
} // namespace tme
