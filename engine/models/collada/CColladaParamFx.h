#pragma once

#include "engine/models/collada/CColladaImage.h"

namespace tme {
namespace tmrender {
namespace collada {

// One value of an effect parameter, typed by its element's name: numbers (float to float4,
// int to int4, bool to bool4; count is how many the text gave), a surface, a sampler, an array
// or a user type (element readers), or text (connect_param, enum, and any other name).
struct SParamValue
{
    enum Type : std::int32_t {
        Text = 0, Float = 1, Float4 = 4, Surface = 5, Sampler = 6, Int = 7, Int4 = 10, Bool = 11, Bool4 = 14,
        Array = 15, UserType = 16, ConnectParam = 17, Enum = 18,
    };

    bool hasPayload() const { return filled; }
    CColladaSurface* surface() const;
    CColladaSampler* sampler() const;

    std::int32_t type = Text;
    std::int32_t count = 0;
    bool filled = false;
    std::vector<float> floats;
    std::vector<std::int32_t> ints;
    std::vector<std::uint8_t> bools;
    String text;
    Owned<CColladaElement> element;
};

// Reads the value element the reader stands on, named `name`, into `value` (which holds no
// payload yet); element readers are made with `owner` as their parent.
void readParamValue(SParamValue& value, Reader* reader, const char* name, CColladaElement* owner);

// "newparam": a declaration with its annotations, semantic, modifier and first value.
class CColladaNewParamFx : public CColladaElement
{
public:
    using CColladaElement::CColladaElement;
    ~CColladaNewParamFx() override;
    void readChild(Reader* reader, const char* childName) override;

    OwnedList<CColladaAnnotate> annotations;
    String semantic;
    String modifier;
    SParamValue value;
};

// "setparam": a setting of the parameter `ref` (as written) with its first value.
class CColladaSetParamFx : public CColladaElement
{
public:
    using CColladaElement::CColladaElement;
    ~CColladaSetParamFx() override;
    void readAttributes(Reader* reader) override;
    void readChild(Reader* reader, const char* childName) override;

    String ref;
    String program;
    OwnedList<CColladaAnnotate> annotations;
    SParamValue value;
};

// "usertype": its "source" and one value per child, besides its parameter settings.
class CColladaUserTypeFx : public CColladaElement
{
public:
    using CColladaElement::CColladaElement;
    ~CColladaUserTypeFx() override;
    void readAttributes(Reader* reader) override;
    void readChild(Reader* reader, const char* childName) override;

    String source;
    std::vector<SParamValue> values;
    OwnedList<CColladaSetParamFx> setParams;
};

// "array": its "length" and one value per child, nested arrays apart.
class CColladaArrayFx : public CColladaElement
{
public:
    using CColladaElement::CColladaElement;
    ~CColladaArrayFx() override;
    void readAttributes(Reader* reader) override;
    void readChild(Reader* reader, const char* childName) override;

    std::int32_t length = 0;
    std::vector<SParamValue> values;
    OwnedList<CColladaArrayFx> arrays;
};

} // namespace collada
} // namespace tmrender
} // namespace tme
