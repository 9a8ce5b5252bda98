#include "engine/data/InplaceGeometryObjectLoader.h"

#include "engine/construction/SceneConstruction.h"
#include "engine/data/GeometrySection.h"
#include "engine/data/ObjectPartEnumerator.h"
#include "engine/data/PartMappingSections.h"
#include "engine/data/ReferencesSection.h"
#include "engine/data/SectionProvider.h"
#include "engine/data/SublayerRTree.h"
#include "engine/data/TreeSection.h"
#include "engine/io/IReadFile.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>
#include <utility>

namespace tme {
namespace tmrender {

struct InplaceGeometryObjectLoader::NodePartGroups
{
    struct Group
    {
        TreeSection::ObjectLocation where;
        std::vector<std::uint32_t> indexes; // within the leaf, in the order wanted
    };
    // Keyed by the leaf's block offset first, so that iteration runs in file order.
    std::map<std::pair<std::uint32_t, RTreeNode*>, Group> groups;
};

InplaceGeometryObjectLoader::InplaceGeometryObjectLoader(tml::IReadFile* reader, const SectionProvider& sections,
                                                         const tmmath::matrix4r& dataToScene,
                                                         const tmmath::matrix4r& sceneToData)
    : reader_(reader), references_(sections.getReferencesSection()), tree_(sections.getTreeSection()),
      originalToPart_(sections.getOriginalToPartSection()), geometry_(sections.getGeometrySection()),
      dataToScene_(dataToScene), sceneToData_(sceneToData)
{
    if (!reader_ || !references_ || !tree_ || !geometry_)
        throw std::invalid_argument("InplaceGeometryObjectLoader: a reader and the map data sections are needed");
    reader_->addReference();
}

InplaceGeometryObjectLoader::~InplaceGeometryObjectLoader()
{
    geometry_.reset();
    originalToPart_.reset();
    tree_.reset();
    references_.reset();
    reader_->releaseReference();
}

std::uint32_t InplaceGeometryObjectLoader::layerIndex(std::uint32_t layerId) const
{
    if (layerId == 0 || layerId > references_->layerCount())
        throw std::runtime_error("Invalid layer ID");
    return layerId - 1;
}

const OriginalToPartSection& InplaceGeometryObjectLoader::originals(std::uint32_t layer) const
{
    if (!references_->layerAt(layer).with_original || !originalToPart_)
        throw std::runtime_error("Layer has no identifiable objects");
    return *originalToPart_;
}

std::uint32_t InplaceGeometryObjectLoader::sublayerOf(std::uint32_t layer, std::uint32_t object) const
{
    const OriginalToPartSection& section = originals(layer);
    const std::uint32_t sublayer = section.sublayer_of_original(layer, object);
    // "None" is answered as the layer's sublayer count, which may be another layer's index.
    for (const auto& entry : references_->layerAt(layer).sublayers)
        if (entry.index == sublayer && section.original_id_range(sublayer).contains(object + 1))
            return sublayer;
    throw std::runtime_error("Invalid object ID");
}

std::uint32_t InplaceGeometryObjectLoader::get_object_sublayer(std::uint32_t layerId, std::uint32_t objectId) const
{
    const std::uint32_t layer = layerIndex(layerId);
    if (objectId == 0)
        throw std::runtime_error("Invalid object ID");
    return sublayerOf(layer, objectId - 1);
}

std::vector<std::uint32_t> InplaceGeometryObjectLoader::get_object_parts(std::uint32_t layerId,
                                                                         std::uint32_t objectId) const
{
    const std::uint32_t sublayer = get_object_sublayer(layerId, objectId);
    return originalToPart_->parts_of_original(reader_, sublayer, objectId - 1);
}

DataSourceBounds InplaceGeometryObjectLoader::get_layer_bounds(std::uint32_t layerId) const
{
    DataSourceBounds bounds;
    for (const auto& entry : references_->layerAt(layerIndex(layerId)).sublayers)
        if (entry.index < tree_->sublayer_count())
            if (const auto root = tree_->get_root(entry.index))
                bounds.add_root(*root);
    return bounds;
}

void InplaceGeometryObjectLoader::collectNodeParts(std::uint32_t sublayer, std::uint32_t object,
                                                   NodePartGroups& groups) const
{
    for (std::uint32_t part : originalToPart_->parts_of_original(reader_, sublayer, object)) {
        const TreeSection::ObjectLocation where = tree_->locate_object(sublayer, part);
        auto& group = groups.groups[std::make_pair(where.geometry_start, where.leaf)];
        group.where = where;
        group.indexes.push_back(where.index);
    }
}

void InplaceGeometryObjectLoader::buildConstructions(std::uint32_t sublayer, const NodePartGroups& groups,
                                                     std::vector<boost::shared_ptr<ISceneConstruction>>& out) const
{
    const std::uint32_t type = references_->sublayerType(sublayer);
    for (const auto& entry : groups.groups) {
        const NodePartGroups::Group& group = entry.second;
        const RTreeNode& leaf = *group.where.leaf;
        const RTreeLeafData& data = *leaf.leafData();
        // Parts in leaf order, whether the leaf is found loaded or is read.
        std::vector<std::uint32_t> filter = group.indexes;
        std::sort(filter.begin(), filter.end());
        if (const auto loaded = leaf_geometry(&leaf)) {
            out.push_back(loaded->createFiltered(filter));
            continue;
        }
        if (leaf.geometryEnd() < data.geometry_start) {
            out.push_back({}); // a block ending before it starts is not read
            continue;
        }
        out.push_back(geometry_->read_geometry(reader_, sublayer, data.geometry_start,
                                               leaf.geometryEnd() - data.geometry_start, data.first_object,
                                               data.capacity_hint, type, &filter));
    }
}

std::vector<boost::shared_ptr<ISceneConstruction>>
InplaceGeometryObjectLoader::load_object_geometry(std::uint32_t layerId, std::uint32_t objectId) const
{
    const std::uint32_t sublayer = get_object_sublayer(layerId, objectId);
    NodePartGroups groups;
    collectNodeParts(sublayer, objectId - 1, groups);
    std::vector<boost::shared_ptr<ISceneConstruction>> result;
    buildConstructions(sublayer, groups, result);
    return result;
}

std::vector<boost::shared_ptr<ISceneConstruction>>
InplaceGeometryObjectLoader::load_objects_geometry(std::uint32_t layerId,
                                                   const std::vector<std::uint32_t>& objectIds) const
{
    const std::uint32_t layer = layerIndex(layerId);
    std::vector<std::uint32_t> objects;
    objects.reserve(objectIds.size());
    for (std::uint32_t id : objectIds) {
        if (id == 0)
            throw std::runtime_error("Invalid object ID");
        objects.push_back(id - 1);
    }
    std::sort(objects.begin(), objects.end());
    const auto bySublayer = originals(layer).group_by_sublayer(layer, objects);
    std::size_t grouped = 0;
    for (const auto& group : bySublayer)
        grouped += group.second.size();
    if (grouped < objects.size())
        throw std::runtime_error("Invalid object ID"); // some object no sublayer of the layer holds

    std::vector<boost::shared_ptr<ISceneConstruction>> result;
    for (const auto& group : bySublayer) {
        NodePartGroups groups;
        for (std::uint32_t object : group.second)
            collectNodeParts(group.first, object, groups);
        buildConstructions(group.first, groups, result);
    }
    return result;
}

boost::shared_ptr<IObjectPartEnumerator>
InplaceGeometryObjectLoader::create_object_part_enumerator(std::uint32_t layerId, const tmmath::rect2i& sceneRect) const
{
    const std::uint32_t layer = layerIndex(layerId);
    tmmath::rect2i rect{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(),
                        std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()};
    const std::int32_t corners[4][2] = {{sceneRect.minX, sceneRect.minY},
                                        {sceneRect.minX, sceneRect.maxY},
                                        {sceneRect.maxX, sceneRect.minY},
                                        {sceneRect.maxX, sceneRect.maxY}};
    const tmmath::matrix4r& m = sceneToData_;
    for (const auto& corner : corners) {
        const float x = static_cast<float>(corner[0]), y = static_cast<float>(corner[1]);
        const std::int32_t dx = round_to_int32(m[0] * x + m[4] * y + m[8] * 0.0f + m[12]);
        const std::int32_t dy = round_to_int32(m[1] * x + m[5] * y + m[9] * 0.0f + m[13]);
        rect.minX = dx < rect.minX ? dx : rect.minX;
        rect.minY = dy < rect.minY ? dy : rect.minY;
        rect.maxX = dx > rect.maxX ? dx : rect.maxX;
        rect.maxY = dy > rect.maxY ? dy : rect.maxY;
    }
    if (!references_->layerAt(layer).with_original)
        throw std::runtime_error("Layer has no identifiable objects");
    return boost::make_shared<RectObjectPartEnumerator>(reader_, layer, rect, references_, tree_, geometry_,
                                                        dataToScene_);
}

std::uint32_t InplaceGeometryObjectLoader::get_sublayer_type(std::uint32_t sublayer) const
{
    if (sublayer >= references_->sublayerCount())
        throw std::runtime_error("Invalid sublayer index");
    return references_->sublayerType(sublayer);
}

} // namespace tmrender
} // namespace tme
