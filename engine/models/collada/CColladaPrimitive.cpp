#include "engine/models/collada/CColladaPrimitive.h"

#include "engine/models/CModelPrimitive.h"
#include "engine/models/CModelScene.h"
#include "engine/models/collada/SColladaReadState.h"

#include <algorithm>
#include <cstring>
#include <utility>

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

// The elements of a stream a list names: `count` of `step` bytes from `data`, and the vertex
// format their leading bytes make.
struct SElements
{
    const std::uint8_t* data;
    std::uint32_t step;
    std::uint32_t count;
    std::uint32_t format;
};

// n vertices of `elements.format` copied from the elements the list names; `indices` receives
// their numbers.
StreamRef<SVertexStream> GatherVertices(const SElements& elements, const std::vector<std::int32_t>& list,
                                        std::uint32_t stride, std::uint32_t n, const CColladaInput& input,
                                        std::vector<std::uint32_t>& indices, bool& sound)
{
    StreamRef<SVertexStream> stream(new SVertexStream);
    stream->allocate(n, elements.format);
    indices.resize(n);
    for (std::uint32_t k = 0; k < n && sound; ++k) {
        sound = IndexAt(list, stride, k, input, elements.count, indices[k]);
        if (sound)
            std::memcpy(stream->data + std::size_t(k) * stream->stride,
                        elements.data + std::size_t(indices[k]) * elements.step, stream->stride);
    }
    return stream;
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

// Sorts [begin, end) in place; most buckets hold a few uses, where this beats a general sort.
void SortSmallRun(std::uint64_t* begin, std::uint64_t* end)
{
    if (end - begin < 2)
        return; // an empty bucket may have no storage at all: no pointer past it is formed
    if (end - begin > 16) {
        std::sort(begin, end);
        return;
    }
    for (std::uint64_t* i = begin + 1; i < end; ++i) {
        const std::uint64_t value = *i;
        std::uint64_t* j = i;
        for (; j > begin && j[-1] > value; --j)
            *j = j[-1];
        *j = value;
    }
}

// Uses in buckets by their lower vertex, each use as (higher vertex, place), each bucket sorted;
// bucket v spans [starts[v], starts[v + 1]). `edgeAt(place)` gives a use's vertices, the lower in
// the top half.
template <typename EdgeAt>
void SortByLowerVertex(std::uint32_t uses, EdgeAt edgeAt, std::uint32_t largest, std::vector<std::uint32_t>& starts,
                       std::vector<std::uint64_t>& entries)
{
    starts.assign(std::size_t(largest) + 2, 0);
    for (std::uint32_t place = 0; place < uses; ++place)
        ++starts[(edgeAt(place) >> 32) + 1];
    for (std::size_t v = 1; v < starts.size(); ++v)
        starts[v] += starts[v - 1];
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    entries.resize(uses);
    for (std::uint32_t place = 0; place < uses; ++place) {
        const std::uint64_t pair = edgeAt(place);
        entries[next[pair >> 32]++] = pair << 32 | place;
    }
    for (std::size_t v = 0; v + 1 < starts.size(); ++v)
        SortSmallRun(entries.data() + starts[v], entries.data() + starts[v + 1]);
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
    const std::uint32_t triangles = mode == 4 ? n / 3 : n >= 3 ? n - 2 : 0;
    // The list position of corner c (0 to 2) of triangle t.
    const auto corner = [mode](std::uint32_t t, std::uint32_t c) {
        return mode == 4 ? 3 * t + c : mode == 5 ? t + c : c == 0 ? 0 : t + c;
    };
    // Edge c of triangle t runs from corner c to the next; its place in triangle order is 3 t + c.
    // Edges are ordered by their lower vertex, then their higher one; an edge used once is an outer
    // edge, written as it runs.
    const std::uint32_t uses = 3 * triangles;
    std::uint32_t largest = 0;
    for (std::uint32_t value : indices)
        largest = std::max(largest, value);
    std::vector<std::uint16_t> output;
    output.reserve(std::size_t(uses) * 2);
    const auto keep = [&](std::uint32_t place) {
        const std::uint32_t t = place / 3, c = place % 3;
        output.push_back(std::uint16_t(corner(t, c)));
        output.push_back(std::uint16_t(corner(t, (c + 1) % 3)));
    };
    // A use's vertices, the lower in the top half.
    const auto edgeAt = [&](std::uint32_t place) {
        const std::uint32_t t = place / 3, c = place % 3;
        const std::uint32_t a = indices[corner(t, c)], b = indices[corner(t, (c + 1) % 3)];
        return std::uint64_t(std::min(a, b)) << 32 | std::max(a, b);
    };
    // Keeps the edges of a sorted run used once; `edgeOf` and `placeOf` read an entry.
    const auto keepSingles = [&](auto begin, auto end, auto edgeOf, auto placeOf) {
        for (auto i = begin; i < end;) {
            auto j = i + 1;
            while (j < end && edgeOf(*j) == edgeOf(*i))
                ++j;
            if (j == i + 1)
                keep(placeOf(*i));
            i = j;
        }
    };
    const auto high = [](std::uint64_t entry) { return std::uint32_t(entry >> 32); };
    const auto low = [](std::uint64_t entry) { return std::uint32_t(entry); };
    if (largest < std::uint64_t(uses) * 4 + 1024) {
        // Vertex numbers this close to the list's size: each use goes into the bucket of its
        // lower vertex as (higher vertex, place), and each bucket is sorted on its own.
        std::vector<std::uint32_t> starts;
        std::vector<std::uint64_t> entries;
        SortByLowerVertex(uses, edgeAt, largest, starts, entries);
        for (std::size_t v = 0; v + 1 < starts.size(); ++v) {
            keepSingles(entries.data() + starts[v], entries.data() + starts[v + 1], high, low);
        }
    } else {
        // Sparse vertex numbers: one sort of (lower vertex, higher vertex) keys, places beside.
        std::vector<std::pair<std::uint64_t, std::uint32_t>> keys(uses);
        for (std::uint32_t place = 0; place < uses; ++place)
            keys[place] = {edgeAt(place), place};
        std::sort(keys.begin(), keys.end());
        using Key = std::pair<std::uint64_t, std::uint32_t>;
        keepSingles(keys.begin(), keys.end(), [](const Key& key) { return key.first; },
                    [](const Key& key) { return key.second; });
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

boost::intrusive_ptr<CModelPrimitive> CColladaPrimitive::buildModelPrimitive(CModelScene& scene,
                                                                             const SVertexStream* meshVertices,
                                                                             const OwnedList<CColladaSource>& sources,
                                                                             bool outline, SDrawnVertices& drawn)
{
    boost::intrusive_ptr<CModelPrimitive> primitive(new CModelPrimitive(kind, scene.findMaterial(material.c_str())));
    if (indexLists.empty())
        primitive->setRange(kind, 0, meshVertices ? meshVertices->count : 0);
    else if (kind == Lines || kind == LineStrips)
        BuildGeometry(*primitive, meshVertices, sources, false, drawn);
    else if (kind == Triangles || kind == TriStrips || kind == TriFans)
        BuildGeometry(*primitive, meshVertices, sources, outline, drawn);
    return primitive;
}

void CColladaPrimitive::BuildGeometry(CModelPrimitive& primitive, const SVertexStream* meshVertices,
                                      const OwnedList<CColladaSource>& sources, bool outline, SDrawnVertices& drawn)
{
    // The mesh vertex numbers behind the positions of the geometry kept so far, and whether its
    // positions came from elsewhere.
    std::vector<std::uint32_t> keptIndices;
    bool keptOwnPositions = false;
    std::vector<std::uint32_t> meshIndices;
    for (const std::vector<std::int32_t>& list : indexLists) {
        const std::uint32_t n = std::uint32_t(list.size() / stride);
        ListStreams made;
        bool sound = true;
        bool positionsFromMesh = false;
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
                const SElements elements{reinterpret_cast<const std::uint8_t*>(points->data),
                                         points->components * std::uint32_t(sizeof(float)), points->count,
                                         points->components == 3 ? VertexHasZ : 0u};
                made.positions = GatherVertices(elements, list, stride, n, *input, meshIndices, sound);
                positionsFromMesh = false;
            } else if (input->semantic == CColladaInput::Vertex && meshVertices) {
                const SElements elements{meshVertices->data, meshVertices->stride, meshVertices->count,
                                         meshVertices->format};
                made.positions = GatherVertices(elements, list, stride, n, *input, meshIndices, sound);
                positionsFromMesh = true;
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
        keptOwnPositions = made.positions && !positionsFromMesh;
        if (made.positions && positionsFromMesh)
            keptIndices.swap(meshIndices);
        else
            keptIndices.clear();
    }
    if (keptOwnPositions)
        drawn.shared = false;
    for (std::uint32_t index : keptIndices)
        if (index < drawn.marks.size())
            drawn.marks[index] = 1;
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
