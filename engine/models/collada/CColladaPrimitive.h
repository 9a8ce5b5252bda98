#pragma once

#include "engine/models/collada/CColladaSource.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>

namespace tme {
namespace tmrender {

class CModelPrimitive;
class CModelScene;
class SOwnedPrimitive;

namespace collada {

// The mesh vertices the primitives of one mesh draw, for the mesh's footprint: one mark per
// mesh vertex. `shared` turns false once a primitive draws positions that are not mesh vertices.
struct SDrawnVertices
{
    std::vector<std::uint8_t> marks;
    bool shared = true;
};

// "lines", "linestrips", "triangles", "trifans" and "tristrips" (and the base of "polygons" and
// "polylist"): inputs, index lists (one per non-empty "p", at most 65,536 values each) and the
// material symbol. Each becomes one model primitive: every index list expands into
// non-indexed streams, one vertex per index tuple; the last list that makes a stream wins. A list
// with an index outside a stream it reads builds nothing.
class CColladaPrimitive : public CColladaElementWithExtra
{
public:
    enum Kind : std::int32_t { Lines = 1, LineStrips = 3, Triangles = 4, TriStrips = 5, TriFans = 6, Polylist = 10, Polygons = 11 };
    CColladaPrimitive(CColladaRoot* document, CColladaElement* parent, std::int32_t kind);
    ~CColladaPrimitive() override;
    void readAttributes(Reader* reader) override;
    void readChild(Reader* reader, const char* childName) override;

    // A new primitive with the scene's material named by the symbol; `meshVertices` is the mesh
    // vertex stream (may be null), `sources` the mesh's sources. The mesh vertices the primitive
    // draws are marked in `drawn`.
    boost::intrusive_ptr<CModelPrimitive> buildModelPrimitive(CModelScene& scene, const SVertexStream* meshVertices,
                                                              const OwnedList<CColladaSource>& sources, bool outline,
                                                              SDrawnVertices& drawn);

    const std::int32_t kind;
    std::int32_t count = 0;
    std::uint32_t stride = 1; // index values per vertex
    String material;
    OwnedList<CColladaInput> inputs;
    std::vector<std::vector<std::int32_t>> indexLists;

private:
    void BuildGeometry(CModelPrimitive& primitive, const SVertexStream* meshVertices,
                       const OwnedList<CColladaSource>& sources, bool outline, SDrawnVertices& drawn);
};

// "polygons": read whole (with the "ph" polygons and their holes) but builds no geometry.
class CColladaPolygons : public CColladaPrimitive
{
public:
    class CHolePolygon : public CColladaElement
    {
    public:
        using CColladaElement::CColladaElement;
        void readChild(Reader* reader, const char* childName) override;

        std::vector<std::int32_t> outline;
        std::vector<std::vector<std::int32_t>> holes;
    };

    CColladaPolygons(CColladaRoot* document, CColladaElement* parent);
    ~CColladaPolygons() override;
    void readChild(Reader* reader, const char* childName) override;

    OwnedList<CHolePolygon> polygons;
};

// "polylist": read whole (with its first non-empty "vcount") but builds no geometry.
class CColladaPolylist : public CColladaPrimitive
{
public:
    CColladaPolylist(CColladaRoot* document, CColladaElement* parent);
    void readChild(Reader* reader, const char* childName) override;

    std::vector<std::int32_t> vertexCounts;
};

// The values of a "p", "h" or "vcount" read by `element`, through its load's scratch array (at
// most 65,536); empty when the element holds none.
std::vector<std::int32_t> readIndexList(CColladaElement& element, Reader* reader);

// The outer edges of a triangle list (4), strip (5) or fan (6) over `indices` (mesh vertex
// numbers): the edges used by exactly one triangle, in ascending order of their vertex pair, as
// 16-bit line indices of positions in the list. Null when there is none.
std::unique_ptr<SOwnedPrimitive> buildOutlineIndices(std::int32_t mode, const std::vector<std::uint32_t>& indices);

} // namespace collada
} // namespace tmrender
} // namespace tme
