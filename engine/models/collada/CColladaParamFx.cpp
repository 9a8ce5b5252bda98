#include "engine/models/collada/CColladaParamFx.h"

namespace tme {
namespace tmrender {
namespace collada {

namespace {

// The element reader of a value type, made and read with `owner` as its parent.
template <typename T, typename... Args>
Owned<CColladaElement> ReadValueElement(Reader* reader, CColladaElement* owner, Args... args)
{
    Owned<T> element(new T(owner->root(), owner, args...));
    element->read(reader);
    return Owned<CColladaElement>(element.release());
}

} // namespace

CColladaSurface* SParamValue::surface() const
{
    return type == Surface ? static_cast<CColladaSurface*>(element.get()) : nullptr;
}

CColladaSampler* SParamValue::sampler() const
{
    return type == Sampler ? static_cast<CColladaSampler*>(element.get()) : nullptr;
}

void readParamValue(SParamValue& value, Reader* reader, const char* name, CColladaElement* owner)
{
    static const char* const kNumbers[] = {"float", "float2", "float3", "float4", nullptr, nullptr,
                                           "int",   "int2",   "int3",   "int4",   "bool", "bool2", "bool3", "bool4"};
    static const char* const kSamplers[] = {"sampler1D",    "sampler2D",  "sampler3D",    "samplerCUBE",
                                            "samplerDEPTH", "samplerRECT", "sampler_state"};
    value.filled = true;
    value.count = 1;
    for (std::int32_t i = 0; i < 14; ++i) {
        if (!kNumbers[i] || !sameName(name, kNumbers[i]))
            continue;
        value.type = i + 1;
        if (value.type <= SParamValue::Float4) {
            value.floats.assign(std::size_t(value.type), 0.0f);
            value.count = std::int32_t(readFloatValues(reader, std::uint32_t(value.type), value.floats.data()));
        } else if (value.type <= SParamValue::Int4) {
            value.ints.assign(std::size_t(value.type - SParamValue::Int + 1), 0);
            value.count = std::int32_t(readIntValues(reader, std::uint32_t(value.ints.size()), value.ints.data()));
        } else {
            value.bools.assign(std::size_t(value.type - SParamValue::Bool + 1), 0);
            value.count = std::int32_t(readBoolValues(reader, std::uint32_t(value.bools.size()), value.bools.data()));
        }
        return;
    }
    for (std::int32_t kind = 0; kind < 7; ++kind)
        if (sameName(name, kSamplers[kind])) {
            value.type = SParamValue::Sampler;
            value.element = ReadValueElement<CColladaSampler>(reader, owner, kind);
            return;
        }
    if (sameName(name, "surface")) {
        value.type = SParamValue::Surface;
        value.element = ReadValueElement<CColladaSurface>(reader, owner);
    } else if (sameName(name, "array")) {
        value.type = SParamValue::Array;
        value.element = ReadValueElement<CColladaArrayFx>(reader, owner);
    } else if (sameName(name, "usertype")) {
        value.type = SParamValue::UserType;
        value.element = ReadValueElement<CColladaUserTypeFx>(reader, owner);
    } else {
        value.type = sameName(name, "connect_param") ? SParamValue::ConnectParam
                     : sameName(name, "enum")        ? SParamValue::Enum
                                                     : SParamValue::Text;
        value.text = readElementText(reader);
    }
}

CColladaNewParamFx::~CColladaNewParamFx() = default;

void CColladaNewParamFx::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "annotate"))
        annotations.push_back(readNew<CColladaAnnotate>(reader));
    else if (sameName(childName, "semantic"))
        semantic = readElementText(reader);
    else if (sameName(childName, "modifier"))
        modifier = readElementText(reader);
    else if (!value.hasPayload())
        readParamValue(value, reader, childName, this);
    else
        CColladaElement::readChild(reader, childName);
}

CColladaSetParamFx::~CColladaSetParamFx() = default;

void CColladaSetParamFx::readAttributes(Reader* reader)
{
    CColladaElement::readAttributes(reader);
    ref = readAttribute(reader, "ref");
    program = readAttribute(reader, "program");
}

void CColladaSetParamFx::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "annotate"))
        annotations.push_back(readNew<CColladaAnnotate>(reader));
    else if (!value.hasPayload())
        readParamValue(value, reader, childName, this);
    else
        CColladaElement::readChild(reader, childName);
}

CColladaUserTypeFx::~CColladaUserTypeFx() = default;

void CColladaUserTypeFx::readAttributes(Reader* reader)
{
    CColladaElement::readAttributes(reader);
    source = readAttribute(reader, "source");
}

void CColladaUserTypeFx::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "setparam")) {
        setParams.push_back(readNew<CColladaSetParamFx>(reader));
        return;
    }
    values.emplace_back();
    readParamValue(values.back(), reader, childName, this);
}

CColladaArrayFx::~CColladaArrayFx() = default;

void CColladaArrayFx::readAttributes(Reader* reader)
{
    CColladaElement::readAttributes(reader);
    length = readIntAttribute(reader, "length");
}

void CColladaArrayFx::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "array")) {
        arrays.push_back(readNew<CColladaArrayFx>(reader));
        return;
    }
    values.emplace_back();
    readParamValue(values.back(), reader, childName, this);
}

} // namespace collada
} // namespace tmrender
} // namespace tme
