#pragma once

#include "engine/data/SharedStream.h"
#include "engine/models/collada/CColladaElement.h"
#include "engine/scene/SColorStream.h"

namespace tme {
namespace tmrender {

// A view of raw per-vertex parameters: count elements of elementSize bytes. A stream made over
// an array's storage does not own it (owns false) and must not outlive the array.
class SParamStream : public SharedStream
{
public:
    ~SParamStream() override { release(); }
    // Frees the values when owned; count 0.
    void release();
    // A view of `elements` elements of `size` bytes at `storage`, not owned.
    void view(const void* storage, std::uint32_t elements, std::uint32_t size);

    const std::uint8_t* values = nullptr;
    std::uint32_t elementSize = 4;
    bool owns = false;
};

namespace collada {

// One colour channel in 8 bits: 255 × value, truncated and wrapped to its low 8 bits through a
// 64-bit integer (1.5 gives 126); negative values, NaN, infinities and values beyond 64 bits
// give 0.
std::uint32_t packColorChannel(float value);

// "float_array", "int_array", "bool_array", "Name_array" and "IDREF_array": the "count"
// attribute and the values the text supplied, at most count and never more than the text holds.
class CColladaArray : public CColladaElement
{
public:
    enum Kind : std::int32_t { FloatArray = 0, IntArray = 1, BoolArray = 2, NameArray = 3, IdrefArray = 4 };
    CColladaArray(CColladaRoot* document, CColladaElement* parent, std::int32_t kind);
    void readAttributes(Reader* reader) override;
    void readContent(Reader* reader, const char* ownName) override;

    const std::int32_t kind;
    std::int32_t count = 0;
    bool filled = false; // the content has been read
    std::vector<float> floats;
    std::vector<std::int32_t> ints;
    std::vector<std::uint8_t> bools;
    std::vector<String> names; // IDREF values without their leading '#'
    std::uint32_t valuesRead = 0;
};

// "accessor": how the values of its source group into elements.
class CColladaAccessor : public CColladaElement
{
public:
    using CColladaElement::CColladaElement;
    void readAttributes(Reader* reader) override;
    void readChild(Reader* reader, const char* childName) override;
    // The first param of that name; null when none or for a null name.
    const SColladaParam* findParam(const char* paramName) const;

    std::int32_t count = 0;
    std::int32_t offset = 0;
    std::int32_t stride = 1;
    String source;
    std::vector<SColladaParam> params;
};

// "source": its first array and the first accessor of its technique_common, and the streams made
// from them for the model, one per kind, made on first request and kept.
class CColladaSource : public CColladaTechElement
{
public:
    using CColladaTechElement::CColladaTechElement;
    ~CColladaSource() override;
    void readChild(Reader* reader, const char* childName) override;
    void readCommonTechChild(Reader* reader, const char* childName) override;

    // Float elements of 2 (kind 5) or 3 (kind 7) components; null unless the array holds floats
    // and the accessor's stride is 2 or 3.
    SVectorStream* getVectorStream();
    // Colours from strides 3 (alpha 255) or 4; null otherwise.
    SColorStream* getColorStream();
    // The values from the accessor's offset on (in elements), for numeric and boolean arrays;
    // null for names.
    SParamStream* getParamStream();

    Owned<CColladaArray> array;
    Owned<CColladaAccessor> accessor;

private:
    // The offset and the number of values from it; false when no stream can be made.
    bool ValueRange(bool needAccessor, std::uint32_t& offset, std::uint32_t& n) const;

    StreamRef<SVectorStream> vectorStream_;
    StreamRef<SColorStream> colorStream_;
    StreamRef<SParamStream> paramStream_;
};

// "input": semantic code, offset, set and the source it names.
class CColladaInput : public CColladaElement
{
public:
    enum Semantic : std::int32_t {
        Position = 0, Vertex = 1, Normal = 2, Color = 3, Texcoord = 4, Binormal = 5, Tangent = 6,
        TexBinormal = 7, TexTangent = 8, Continuity = 9, Image = 10, Input = 11, InTangent = 12,
        Interpolation = 13, InvBindMatrix = 14, Joint = 15, LinearSteps = 16, MorphTarget = 17,
        MorphWeight = 18, Output = 19, OutTangent = 20, Uv = 21, Weight = 22,
    };
    using CColladaElement::CColladaElement;
    void readAttributes(Reader* reader) override;
    // The source among `sources`, found once and kept (a miss is searched again next time).
    CColladaSource* resolve(const OwnedList<CColladaSource>& sources);

    std::int32_t offset = 0;
    std::int32_t set = 0;
    std::int32_t semantic = Position;
    String source;
    CColladaSource* resolvedSource = nullptr;
};

} // namespace collada
} // namespace tmrender
} // namespace tme
