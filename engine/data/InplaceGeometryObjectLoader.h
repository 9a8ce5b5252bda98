#pragma once

#include "engine/data/DataSourceBounds.h"
#include "engine/data/MapDataFwd.h"

#include "engine/io/tmMath.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {

class IObjectPartEnumerator;

// Answers questions about single objects of one city's map data, outside the background loader:
// an object's sublayer and parts, a layer's bounds, objects' geometry, and the identifiable parts
// in a rectangle of the scene. Layer ids and object ids count from 1. Geometry the loader holds
// is copied (filtered) instead of read again; other leaves are read once each, with all wanted
// parts as the filter. Used on one thread at a time; reads loaded leaves under their guards.
// Failures are std::runtime_error: "Invalid layer ID" for a layer id of 0 or beyond the layers
// (checked first), "Invalid object ID" for an object id of 0 or one no sublayer of the layer
// holds, "Layer has no identifiable objects" for a layer without originals; nothing is read
// before a failure.
class InplaceGeometryObjectLoader
{
public:
    // Takes its own reference on `reader`, and the provider's sections.
    InplaceGeometryObjectLoader(tml::IReadFile* reader, const SectionProvider& sections,
                                const tmmath::matrix4r& dataToScene, const tmmath::matrix4r& sceneToData);
    ~InplaceGeometryObjectLoader();
    InplaceGeometryObjectLoader(const InplaceGeometryObjectLoader&) = delete;
    InplaceGeometryObjectLoader& operator=(const InplaceGeometryObjectLoader&) = delete;

    std::uint32_t get_object_sublayer(std::uint32_t layerId, std::uint32_t objectId) const;
    // The object's part numbers (per-layer object numbers of the geometry).
    std::vector<std::uint32_t> get_object_parts(std::uint32_t layerId, std::uint32_t objectId) const;
    // The union of the layer's sublayer roots: rectangles that are not empty, levels always.
    DataSourceBounds get_layer_bounds(std::uint32_t layerId) const;
    // One construction per leaf holding parts of the object, in ascending block offset; empty
    // for a leaf whose block ends before it starts.
    std::vector<boost::shared_ptr<ISceneConstruction>> load_object_geometry(std::uint32_t layerId,
                                                                            std::uint32_t objectId) const;
    // The objects in ascending id order, grouped by sublayer, one construction per leaf and sublayer.
    std::vector<boost::shared_ptr<ISceneConstruction>>
    load_objects_geometry(std::uint32_t layerId, const std::vector<std::uint32_t>& objectIds) const;
    // The parts of the layer whose leaves meet the scene rectangle (min x, min y, max x, max y)
    // taken to map data units; the enumerator keeps this loader's reader alive.
    boost::shared_ptr<IObjectPartEnumerator> create_object_part_enumerator(std::uint32_t layerId,
                                                                           const tmmath::rect2i& sceneRect) const;
    // Throws std::runtime_error "Invalid sublayer index" beyond the sublayers.
    std::uint32_t get_sublayer_type(std::uint32_t sublayer) const;

private:
    // The wanted parts of one sublayer, per leaf in ascending block offset.
    struct NodePartGroups;

    // The layer index of a layer id; throws "Invalid layer ID".
    std::uint32_t layerIndex(std::uint32_t layerId) const;
    // The section that maps the layer's objects to parts; throws for a layer without originals.
    const OriginalToPartSection& originals(std::uint32_t layer) const;
    std::uint32_t sublayerOf(std::uint32_t layer, std::uint32_t object) const;
    void collectNodeParts(std::uint32_t sublayer, std::uint32_t object, NodePartGroups& groups) const;
    void buildConstructions(std::uint32_t sublayer, const NodePartGroups& groups,
                            std::vector<boost::shared_ptr<ISceneConstruction>>& out) const;

    tml::IReadFile* reader_;
    boost::shared_ptr<ReferencesSection> references_;
    boost::shared_ptr<TreeSection> tree_;
    boost::shared_ptr<OriginalToPartSection> originalToPart_;
    boost::shared_ptr<GeometrySection> geometry_;
    tmmath::matrix4r dataToScene_;
    tmmath::matrix4r sceneToData_;
};

} // namespace tmrender
} // namespace tme
