#include "engine/models/collada/CColladaPrimitive.h"

#include "engine/models/CModelPrimitive.h"
#include "engine/models/CModelScene.h"
#include "engine/models/collada/SColladaReadState.h"

#include <algorithm>
#include <cstring>

namespace tme {
namespace tmrender {
namespace collada {

namespace {

// The streams one index list makes, kept apart until the list is known to be sound.
struct ListStreams
{
    StreamRef<SVertexStream> positions;
    StreamRef<SVectorStream> normals;
    StreamRef<SVectorStream> textureCoordinates;
    std::unique_ptr<SOwnedPrimitive> edges;
};

// The index of output vertex k for `input`; false when it lies outside [0, limit).
bool IndexAt(const std::vector<std::int32_t>& list, std::uint32_t stride, std::uint32_t k,
             const CColladaInput& input, std::uint32_t limit, std::uint32_t& index)
{
    const std::int32_t value = list[std::size_t(k) * stride + std::uint32_t(input.offset)];
    if (value < 0 || std::uint32_t(value) >= limit)
        return false;
    index = std::uint32_t(value);
    return true;
}

// n vectors of `components` floats (kind 5 or 7) from the elements of `source` named by the
// list; components the source lacks are 0, and `flipV` turns v into 1 − v.
StreamRef<SVectorStream> GatherVectors(const SVectorStream& source, const std::vector<std::int32_t>& list,
                                       std::uint32_t stride, std::uint32_t n, const CColladaInput& input,
                                       std::uint32_t components, bool flipV, bool& sound)
{
    std::vector<float> values(std::size_t(n) * components, 0.0f);
    for (std::uint32_t k = 0; k < n && sound; ++k) {
        std::uint32_t index = 0;
        sound = IndexAt(list, stride, k, input, source.count, index);
        if (!sound)
            break;
        const float* element = source.data + std::size_t(index) * source.components;
        for (std::uint32_t c = 0; c < components && c < source.components; ++c)
            values[std::size_t(k) * components + c] = element[c];
        if (flipV)
            values[std::size_t(k) * components + 1] = 1.0f - values[std::size_t(k) * components + 1];
    }
    StreamRef<SVectorStream> stream(new SVectorStream);
    stream->convertFrom(values.data(), std::uint32_t(values.size()), components == 2 ? 5u : 7u);
    return stream;
}

} // namespace

std::vector<std::int32_t> readIndexList(CColladaElement& element, Reader* reader)
{
    std::vector<std::int32_t>& scratch = readState(element.root()).indexScratch;
    scratch.clear();
    appendIntValues(reader, SColladaReadState::kMaxListValues, scratch);
    return std::vector<std::int32_t>(scratch.begin(), scratch.end());
}

std::unique_ptr<SOwnedPrimitive> buildOutlineIndices(std::int32_t mode, const std::vector<std::uint32_t>& indices)
{
    const std::uint32_t n = std::uint32_t(indices.size());
    if (n == 0 || (mode != 4 && mode != 5 && mode != 6))
        return nullptr;
    // One entry per edge occurrence: its key, its place in triangle order and its two positions
    // (below 65,536, as a list holds no more values).
    struct EdgeUse
    {
        std::uint64_t key;
        std::uint32_t order;
        std::uint16_t first, second;
    };
    std::vector<EdgeUse> edges;
    edges.reserve(std::size_t(n) * 3);
    const auto addTriangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const std::uint32_t corners[3][2] = {{a, b}, {b, c}, {c, a}};
        for (const auto& edge : corners) {
            const std::uint32_t first = indices[edge[0]];
            const std::uint32_t second = indices[edge[1]];
            const std::uint64_t key = std::uint64_t(std::min(first, second)) << 32 | std::max(first, second);
            edges.push_back(EdgeUse{key, std::uint32_t(edges.size()), std::uint16_t(edge[0]), std::uint16_t(edge[1])});
        }
    };
    if (mode == 4)
        for (std::uint32_t t = 0; 3 * t + 2 < n; ++t)
            addTriangle(3 * t, 3 * t + 1, 3 * t + 2);
    else if (mode == 5)
        for (std::uint32_t t = 0; t + 2 < n; ++t)
            addTriangle(t, t + 1, t + 2);
    else
        for (std::uint32_t t = 1; t + 1 < n; ++t)
            addTriangle(0, t, t + 1);
    // Sorted by key, each key's first occurrence first; an edge used once is an outer edge.
    std::sort(edges.begin(), edges.end(), [](const EdgeUse& a, const EdgeUse& b) {
        return a.key < b.key || (a.key == b.key && a.order < b.order);
    });
    std::vector<std::uint16_t> output;
    for (std::size_t i = 0; i < edges.size();) {
        std::size_t j = i + 1;
        while (j < edges.size() && edges[j].key == edges[i].key)
            ++j;
        if (j == i + 1) {
            output.push_back(edges[i].first);
            output.push_back(edges[i].second);
        }
        i = j;
    }
    if (output.empty())
        return nullptr;
    std::unique_ptr<SOwnedPrimitive> record(new SOwnedPrimitive);
    record->setIndices16(Lines, output);
    return record;
}

CColladaPrimitive::CColladaPrimitive(CColladaRoot* document, CColladaElement* parent, std::int32_t kind)
    : CColladaElementWithExtra(document, parent)
    , kind(kind)
{
}

CColladaPrimitive::~CColladaPrimitive() = default;

void CColladaPrimitive::readAttributes(Reader* reader)
{
    CColladaElementWithExtra::readAttributes(reader);
    count = readIntAttribute(reader, "count");
    material = readAttribute(reader, "material");
}

void CColladaPrimitive::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "input")) {
        inputs.push_back(readNew<CColladaInput>(reader));
        const std::uint32_t needed = std::uint32_t(inputs.back()->offset) + 1u;
        if (needed > stride)
            stride = needed;
    } else if (sameName(childName, "p")) {
        std::vector<std::int32_t> values = readIndexList(*this, reader);
        if (!values.empty())
            indexLists.push_back(std::move(values));
    } else {
        CColladaElementWithExtra::readChild(reader, childName);
    }
}

boost::intrusive_ptr<CModelPrimitive> CColladaPrimitive::buildModelPrimitive(CModelScene& scene, const SVertexStream* meshVertices,
                                                        const OwnedList<CColladaSource>& sources, bool outline)
{
    boost::intrusive_ptr<CModelPrimitive> primitive(new CModelPrimitive(kind, scene.findMaterial(material.c_str())));
    if (indexLists.empty())
        primitive->setRange(kind, 0, meshVertices ? meshVertices->count : 0);
    else if (kind == Lines || kind == LineStrips)
        BuildGeometry(*primitive, meshVertices, sources, false);
    else if (kind == Triangles || kind == TriStrips || kind == TriFans)
        BuildGeometry(*primitive, meshVertices, sources, outline);
    return primitive;
}

void CColladaPrimitive::BuildGeometry(CModelPrimitive& primitive, const SVertexStream* meshVertices,
                                      const OwnedList<CColladaSource>& sources, bool outline)
{
    for (const std::vector<std::int32_t>& list : indexLists) {
        const std::uint32_t n = std::uint32_t(list.size() / stride);
        ListStreams made;
        bool sound = true;
        for (const Owned<CColladaInput>& input : inputs) {
            if (!sound)
                break;
            if (input->offset < 0)
                continue;
            CColladaSource* source = input->resolve(sources);
            if (!source && input->semantic != CColladaInput::Vertex)
                continue;
            if (input->semantic == CColladaInput::Position && !made.positions) {
                const SVectorStream* points = source->getVectorStream();
                if (!points)
                    continue;
                const std::uint32_t format = points->components == 3 ? VertexHasZ : 0u;
                StreamRef<SVertexStream> stream(new SVertexStream);
                stream->allocate(n, format);
                for (std::uint32_t k = 0; k < n && sound; ++k) {
                    std::uint32_t index = 0;
                    sound = IndexAt(list, stride, k, *input, points->count, index);
                    if (sound)
                        std::memcpy(stream->data + std::size_t(k) * stream->stride,
                                    points->data + std::size_t(index) * points->components, stream->stride);
                }
                made.positions = stream;
            } else if (input->semantic == CColladaInput::Vertex && meshVertices) {
                StreamRef<SVertexStream> stream(new SVertexStream);
                stream->allocate(n, meshVertices->format);
                std::vector<std::uint32_t> meshIndices(n);
                for (std::uint32_t k = 0; k < n && sound; ++k) {
                    sound = IndexAt(list, stride, k, *input, meshVertices->count, meshIndices[k]);
                    if (sound)
                        std::memcpy(stream->data + std::size_t(k) * stream->stride,
                                    meshVertices->data + std::size_t(meshIndices[k]) * meshVertices->stride,
                                    stream->stride);
                }
                made.positions = stream;
                if (outline && sound)
                    made.edges = buildOutlineIndices(kind, meshIndices);
            } else if (input->semantic == CColladaInput::Normal && !made.normals) {
                if (const SVectorStream* normals = source->getVectorStream())
                    made.normals = GatherVectors(*normals, list, stride, n, *input, 3, false, sound);
            } else if (input->semantic == CColladaInput::Texcoord && !made.textureCoordinates) {
                if (const SVectorStream* coordinates = source->getVectorStream())
                    made.textureCoordinates = GatherVectors(*coordinates, list, stride, n, *input, 2, true, sound);
            }
        }
        if (!sound || (!made.positions && !made.normals && !made.textureCoordinates))
            continue;
        std::unique_ptr<ModelPrimitiveGeometry> geometry(new ModelPrimitiveGeometry);
        geometry->setPositions(made.positions.get());
        geometry->setNormals(made.normals.get());
        geometry->setTextureCoordinates(made.textureCoordinates.get());
        geometry->setEdgeIndices(std::move(made.edges));
        geometry->setTriangleRange(kind, 0, n);
        primitive.setGeometry(std::move(geometry));
    }
}

CColladaPolygons::CColladaPolygons(CColladaRoot* document, CColladaElement* parent)
    : CColladaPrimitive(document, parent, Polygons)
{
}

CColladaPolygons::~CColladaPolygons() = default;

void CColladaPolygons::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "ph"))
        polygons.push_back(readNew<CHolePolygon>(reader));
    else
        CColladaPrimitive::readChild(reader, childName);
}

void CColladaPolygons::CHolePolygon::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "p")) {
        if (!outline.empty())
            skipElement(reader);
        else
            outline = readIndexList(*this, reader);
    } else if (sameName(childName, "h")) {
        std::vector<std::int32_t> hole = readIndexList(*this, reader);
        if (!hole.empty())
            holes.push_back(std::move(hole));
    } else {
        CColladaElement::readChild(reader, childName);
    }
}

CColladaPolylist::CColladaPolylist(CColladaRoot* document, CColladaElement* parent)
    : CColladaPrimitive(document, parent, Polylist)
{
}

void CColladaPolylist::readChild(Reader* reader, const char* childName)
{
    if (!sameName(childName, "vcount"))
        CColladaPrimitive::readChild(reader, childName);
    else if (!vertexCounts.empty())
        skipElement(reader);
    else
        vertexCounts = readIndexList(*this, reader);
}

} // namespace collada
} // namespace tmrender
} // namespace tme
