#pragma once

#include "engine/models/collada/CColladaParamFx.h"

namespace tme {
namespace tmrender {
namespace collada {

// A colour (default 1, 1, 1, 1), a parameter reference or a texture name (default "0", which
// counts as no texture) of a shading model's channel.
struct SColorOrTexture
{
    SColorOrTexture() = default;
    // Reads the channel element `elementName` whose start tag the reader stands on.
    SColorOrTexture(Reader* reader, const char* elementName);

    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    String param;
    String texture{"0"};
    String texcoord;
};

struct STransparentColorOrTexture : SColorOrTexture
{
    STransparentColorOrTexture(Reader* reader, const char* elementName);

    String opaque;
};

struct SFloatOrParam
{
    SFloatOrParam(Reader* reader, const char* elementName);

    float value = 0.0f;
    String param;
};

// "include" of a profile or technique.
struct SFxInclude
{
    explicit SFxInclude(Reader* reader);

    String sid;
    String url;
};

// A shading model ("constant", "lambert", "blinn", "phong") with the first record of each channel.
class CColladaColorFx : public CColladaElement
{
public:
    enum Model : std::int32_t { Constant = 0, Lambert = 1, Blinn = 2, Phong = 3 };
    CColladaColorFx(CColladaRoot* document, CColladaElement* parent, std::int32_t model);
    ~CColladaColorFx() override;
    void readChild(Reader* reader, const char* childName) override;

    const std::int32_t model;
    std::unique_ptr<SColorOrTexture> diffuse;
    std::unique_ptr<SColorOrTexture> ambient;
    std::unique_ptr<SColorOrTexture> emission;
    std::unique_ptr<SColorOrTexture> specular;
    std::unique_ptr<SColorOrTexture> reflective;
    std::unique_ptr<STransparentColorOrTexture> transparent;
    std::unique_ptr<SFloatOrParam> reflectivity;
    std::unique_ptr<SFloatOrParam> transparency;
    std::unique_ptr<SFloatOrParam> refraction;
    std::unique_ptr<SFloatOrParam> shininess;
};

// "technique" of a profile: its parameters and its first shading model.
class CColladaTechniqueFx : public CColladaElementWithExtra
{
public:
    using CColladaElementWithExtra::CColladaElementWithExtra;
    ~CColladaTechniqueFx() override;
    void readChild(Reader* reader, const char* childName) override;

    OwnedList<CColladaAnnotate> annotations;
    OwnedList<CColladaImage> images;
    OwnedList<CColladaNewParamFx> params;
    OwnedList<CColladaSetParamFx> setParams;
    Owned<CColladaColorFx> shadingModel;
    std::vector<SFxInclude> includes;
    String code;
};

// "profile_COMMON" (kind 0), "profile_GLES" (1), "profile_GLSL" (2), "profile_CG" (3).
class CColladaProfileFx : public CColladaElementWithExtra
{
public:
    CColladaProfileFx(CColladaRoot* document, CColladaElement* parent, std::int32_t profileKind);
    ~CColladaProfileFx() override;
    void readAttributes(Reader* reader) override;
    void readChild(Reader* reader, const char* childName) override;

    const std::int32_t profileKind;
    String platform;
    OwnedList<CColladaImage> images;
    OwnedList<CColladaNewParamFx> params;
    OwnedList<CColladaTechniqueFx> techniques;
    std::vector<SFxInclude> includes;
    String code;
};

} // namespace collada
} // namespace tmrender
} // namespace tme
