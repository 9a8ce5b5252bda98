#pragma once

#include "engine/data/SharedStream.h"
#include "engine/scene/ISceneNode.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace tme {
namespace tmrender {

class ISceneConstruction;

// Builds the scene branch of a construction data object: constructSceneNode answers what it
// returns, or null when none is installed. build_scene_branch is installed from the start; tests
// may install a fake before any map data is read and put the saved one back afterwards.
using SceneNodeBuilder = std::function<SceneNodePtr(ISceneConstruction&)>;
SceneNodeBuilder& scene_node_builder();

// Data from which one scene branch is built; `node` holds the branch once built. The kinds
// that hold map objects keep one part per object record (an item, or a primitive set's item).
class ISceneConstruction
{
public:
    // getType codes of the kinds; -1 for a construction of no listed kind.
    enum Kind
    {
        primitive_set_kind = 0,
        raster_kind = 1,
        text_kind = 2,
        labelable_raster_kind = 3,
        poi_with_text_kind = 4,
        plan_binding_kind = 5,
    };

    virtual ~ISceneConstruction() = default;
    virtual int getType() const { return -1; }
    // A new construction of the same kind holding only the listed parts, in the order listed;
    // indexes past the parts are left out. Its scene branch is not built. Empty for a kind
    // without parts.
    virtual boost::shared_ptr<ISceneConstruction> createFiltered(const std::vector<std::uint32_t>& parts) const;
    virtual SceneNodePtr constructSceneNode();

    SceneNodePtr node;
};

// Points drawn as rasters.
class RasterConstructionData : public ISceneConstruction
{
public:
    int getType() const override { return raster_kind; }
    boost::shared_ptr<ISceneConstruction> createFiltered(const std::vector<std::uint32_t>& parts) const override;
    struct DataItem
    {
        std::uint32_t identifier = 0;
        float x = 0, y = 0;
    };
    bool identifiable = false;
    std::uint32_t sublayer = 0;
    std::vector<DataItem> items;
};

// Icons with labels.
class LabelableRasterConstructionData : public ISceneConstruction
{
public:
    int getType() const override { return labelable_raster_kind; }
    boost::shared_ptr<ISceneConstruction> createFiltered(const std::vector<std::uint32_t>& parts) const override;
    struct DataItem
    {
        std::uint32_t identifier = 0;
        std::uint32_t label = 0;
        float x = 0, y = 0, z = 0;
        std::int32_t icon = 0;
    };
    bool identifiable = false;
    std::uint32_t sublayer = 0;
    std::vector<DataItem> items;
};

// Text labels, placed at a point or along a path.
class TextConstructionData : public ISceneConstruction
{
public:
    int getType() const override { return text_kind; }
    boost::shared_ptr<ISceneConstruction> createFiltered(const std::vector<std::uint32_t>& parts) const override;
    struct DataItem
    {
        std::uint32_t identifier = 0;
        std::wstring text;
        std::uint32_t styleA = 0;
        std::uint32_t styleB = 0;
        std::uint16_t priority = 0;
        StreamRef<SVectorStream> path;
    };
    std::uint32_t sublayer = 0;
    std::vector<std::unique_ptr<DataItem>> items;
};

// Icons with an optional caption; exactly `count` items from construction on.
class PoiWithTextConstructionData : public ISceneConstruction
{
public:
    struct DataItem
    {
        float x = 0, y = 0, z = 0;
        std::wstring caption;
        std::uint32_t identifier = 0;
        std::uint32_t label = 0;
        std::uint16_t icon1 = 0, icon2 = 0, captionPriority = 0;
    };
    explicit PoiWithTextConstructionData(std::size_t count) : items(count) {}
    int getType() const override { return poi_with_text_kind; }
    boost::shared_ptr<ISceneConstruction> createFiltered(const std::vector<std::uint32_t>& parts) const override;
    bool identifiable = false;
    std::uint32_t sublayer = 0;
    std::vector<DataItem> items;
};

// One drawing primitive over the construction's vertex stream: a vertex range (kind 0) or an
// array of 16-bit indexes (kind 2). `mode` is the GL primitive mode (3 line strip, 6 fan).
struct SPrimitive
{
    std::uint32_t kind = 0;
    std::uint32_t mode = 0;
    std::uint32_t first = 0;
    std::vector<std::uint16_t> indexes;
    std::uint32_t count = 0;
    std::uint32_t flags = 0;
};

// Bounds as min x, min y, max x, max y; empty is (largest float, largest float, -largest, -largest).
struct Bounds4
{
    float v[4] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                  -std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    void add(float x, float y)
    {
        v[0] = x < v[0] ? x : v[0];
        v[1] = y < v[1] ? y : v[1];
        v[2] = x > v[2] ? x : v[2];
        v[3] = y > v[3] ? y : v[3];
    }
};

// Lines or areas over one shared vertex stream.
class PrimitiveSetConstructionData : public ISceneConstruction
{
public:
    struct DataItem
    {
        std::uint32_t identifier = 0;
        std::vector<std::unique_ptr<SPrimitive>> primitives;
        Bounds4 bounds;
        float height = 0.0f;
        std::int32_t level = 0;
        std::uint32_t lineFlags[2] = {0, 0};
    };

    int getType() const override { return primitive_set_kind; }
    // The copy shares the vertex stream; its bounds are those of the kept items.
    boost::shared_ptr<ISceneConstruction> createFiltered(const std::vector<std::uint32_t>& parts) const override;
    // Throws std::runtime_error for a geometry type outside 1 to 5 when there are items; without
    // items the branch is an empty root.
    SceneNodePtr constructSceneNode() override;
    // Takes a reference on the stream and gives back the one on the previous stream.
    void setVertexStream(SVertexStream* stream) { stream_.reset(stream); }
    SVertexStream* vertexStream() const { return stream_.get(); }
    // The bounds of all vertices, and of each item's primitives.
    void computeBounds();

    std::uint32_t geometryType = 0;
    bool identifiable = false;
    std::uint32_t sublayer = 0;
    std::uint32_t identifyKind = 0;
    Bounds4 bounds;
    std::vector<std::unique_ptr<DataItem>> items;

private:
    StreamRef<SVertexStream> stream_;
};

} // namespace tmrender
} // namespace tme
