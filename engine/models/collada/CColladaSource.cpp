#include "engine/models/collada/CColladaSource.h"

#include <cmath>

namespace tme {
namespace tmrender {

void SParamStream::release()
{
    if (owns)
        delete[] values;
    values = nullptr;
    owns = false;
    count = 0;
}

void SParamStream::view(const void* storage, std::uint32_t elements, std::uint32_t size)
{
    release();
    values = static_cast<const std::uint8_t*>(storage);
    elementSize = size;
    count = values ? elements : 0;
}

namespace collada {

std::uint32_t packColorChannel(float value)
{
    const float scaled = 255.0f * value;
    if (!(scaled > 0.0f) || scaled >= 1.8e19f)
        return 0;
    return std::uint32_t(std::uint64_t(scaled) & 0xFFu);
}

CColladaArray::CColladaArray(CColladaRoot* document, CColladaElement* parent, std::int32_t kind)
    : CColladaElement(document, parent)
    , kind(kind)
{
}

void CColladaArray::readAttributes(Reader* reader)
{
    CColladaElement::readAttributes(reader);
    count = readIntAttribute(reader, "count");
}

void CColladaArray::readContent(Reader* reader, const char*)
{
    if (filled || count <= 0)
        return;
    filled = true;
    const std::uint32_t n = std::uint32_t(count);
    switch (kind) {
    case FloatArray:
        valuesRead = appendFloatValues(reader, n, floats);
        break;
    case IntArray:
        valuesRead = appendIntValues(reader, n, ints);
        break;
    case BoolArray:
        valuesRead = appendBoolValues(reader, n, bools);
        break;
    default:
        valuesRead = appendNameValues(reader, n, names, kind == IdrefArray);
        break;
    }
}

void CColladaAccessor::readAttributes(Reader* reader)
{
    CColladaElement::readAttributes(reader);
    count = readIntAttribute(reader, "count");
    offset = readIntAttribute(reader, "offset");
    source = readRefAttribute(reader, "source");
    stride = readIntAttribute(reader, "stride");
    if (stride == 0)
        stride = 1;
}

void CColladaAccessor::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "param"))
        params.emplace_back(reader);
    else
        CColladaElement::readChild(reader, childName);
}

const SColladaParam* CColladaAccessor::findParam(const char* paramName) const
{
    if (!paramName)
        return nullptr;
    for (const SColladaParam& param : params)
        if (sameName(param.name.c_str(), paramName))
            return &param;
    return nullptr;
}

CColladaSource::~CColladaSource()
{
    array.reset();
    accessor.reset();
}

void CColladaSource::readChild(Reader* reader, const char* childName)
{
    static const char* const kArrays[] = {"float_array", "int_array", "bool_array", "Name_array", "IDREF_array"};
    for (std::int32_t kind = 0; kind < 5; ++kind)
        if (sameName(childName, kArrays[kind])) {
            readFirst(reader, array, kind);
            return;
        }
    CColladaTechElement::readChild(reader, childName);
}

void CColladaSource::readCommonTechChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "accessor"))
        readFirst(reader, accessor);
    else
        CColladaTechElement::readChild(reader, childName);
}

bool CColladaSource::ValueRange(bool needAccessor, std::uint32_t& offset, std::uint32_t& n) const
{
    if (!array || array->valuesRead == 0 || (needAccessor && !accessor))
        return false;
    const std::int32_t start = accessor ? accessor->offset : 0;
    if (start < 0 || std::uint32_t(start) >= array->valuesRead)
        return false;
    offset = std::uint32_t(start);
    n = array->valuesRead - offset;
    return true;
}

SVectorStream* CColladaSource::getVectorStream()
{
    if (vectorStream_)
        return vectorStream_.get();
    std::uint32_t offset = 0;
    std::uint32_t n = 0;
    if (!ValueRange(true, offset, n) || array->kind != CColladaArray::FloatArray ||
        (accessor->stride != 2 && accessor->stride != 3))
        return nullptr;
    StreamRef<SVectorStream> stream(new SVectorStream);
    stream->convertFrom(array->floats.data() + offset, n, accessor->stride == 2 ? 5u : 7u);
    vectorStream_ = stream;
    return stream.get();
}

SColorStream* CColladaSource::getColorStream()
{
    if (colorStream_)
        return colorStream_.get();
    std::uint32_t offset = 0;
    std::uint32_t n = 0;
    if (!ValueRange(true, offset, n) || array->kind != CColladaArray::FloatArray ||
        (accessor->stride != 3 && accessor->stride != 4))
        return nullptr;
    const std::uint32_t channels = std::uint32_t(accessor->stride);
    std::vector<std::uint32_t> colours(n / channels);
    const float* values = array->floats.data() + offset;
    for (std::size_t i = 0; i < colours.size(); ++i, values += channels) {
        const std::uint32_t alpha = channels == 4 ? packColorChannel(values[3]) : 255u;
        colours[i] = alpha << 24 | packColorChannel(values[0]) << 16 | packColorChannel(values[1]) << 8 |
                     packColorChannel(values[2]);
    }
    colorStream_ = new SColorStream(colours);
    return colorStream_.get();
}

SParamStream* CColladaSource::getParamStream()
{
    if (paramStream_)
        return paramStream_.get();
    std::uint32_t offset = 0;
    std::uint32_t n = 0;
    if (!ValueRange(false, offset, n))
        return nullptr;
    StreamRef<SParamStream> stream(new SParamStream);
    switch (array->kind) {
    case CColladaArray::FloatArray:
        stream->view(array->floats.data() + offset, n, 4);
        break;
    case CColladaArray::IntArray:
        stream->view(array->ints.data() + offset, n, 4);
        break;
    case CColladaArray::BoolArray:
        stream->view(array->bools.data() + offset, n, 1);
        break;
    default:
        return nullptr; // names have no numeric storage
    }
    paramStream_ = stream;
    return stream.get();
}

void CColladaInput::readAttributes(Reader* reader)
{
    CColladaElement::readAttributes(reader);
    offset = readIntAttribute(reader, "offset");
    set = readIntAttribute(reader, "set");
    source = readRefAttribute(reader, "source");
    static const char* const kSemantics[] = {
        "POSITION", "VERTEX", "NORMAL", "COLOR", "TEXCOORD", "BINORMAL", "TANGENT", "TEXBINORMAL",
        "TEXTANGENT", "CONTINUITY", "IMAGE", "INPUT", "IN_TANGENT", "INTERPOLATION", "INV_BIND_MATRIX",
        "JOINT", "LINEAR_STEPS", "MORPH_TARGET", "MORPH_WEIGHT", "OUTPUT", "OUT_TANGENT", "UV", "WEIGHT"};
    const char* value = reader->findAttributeValue("semantic");
    for (std::int32_t code = 0; code < std::int32_t(sizeof kSemantics / sizeof kSemantics[0]); ++code)
        if (sameName(value, kSemantics[code])) {
            semantic = code;
            return;
        }
}

CColladaSource* CColladaInput::resolve(const OwnedList<CColladaSource>& sources)
{
    if (!resolvedSource)
        resolvedSource = findById(sources, source);
    return resolvedSource;
}

} // namespace collada
} // namespace tmrender
} // namespace tme
