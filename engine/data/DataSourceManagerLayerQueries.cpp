// The data source manager's questions about the layers of a city's map data.
#include "engine/data/DataSourceManager.h"

#include "engine/construction/HouseBlockProjection.h"
#include "engine/data/InplaceGeometryObjectLoader.h"
#include "engine/data/PartMappingSections.h"
#include "engine/data/ReferencesSection.h"
#include "engine/data/SectionProvider.h"
#include "engine/data/TreeSection.h"
#include "engine/io/IReadFile.h"

#include <boost/make_shared.hpp>

#include <memory>
#include <stdexcept>
#include <string>

namespace tme {
namespace tmrender {

namespace {

// The manager's transforms between map data and the scene: both the identity.
const tmmath::matrix4r identity_transform{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

void require_layer_id(std::uint32_t layerId)
{
    if (layerId == 0)
        throw std::runtime_error("Invalid layer ID");
}

// The record of a layer id known to be above 0; throws "Invalid layer ID" beyond the layers.
const ReferencesSection::LayerInfo& layer_record(const ReferencesSection& references, std::uint32_t layerId)
{
    if (layerId > references.layerCount())
        throw std::runtime_error("Invalid layer ID");
    return references.layerAt(layerId - 1);
}

} // namespace

boost::shared_ptr<SectionProvider> DataSourceManager::city_sections(std::uint32_t city, const char* query) const
{
    auto sections = get_section_provider(city);
    if (!sections)
        throw std::runtime_error(std::string(query) + ": data source is not found");
    return sections;
}

std::uint32_t DataSourceManager::layer_count(std::uint32_t city) const
{
    return city_sections(city, "layer_count")->getReferencesSection()->layerCount();
}

std::wstring DataSourceManager::layer_name(std::uint32_t city, std::uint32_t layerId) const
{
    require_layer_id(layerId);
    return layer_record(*city_sections(city, "layer_name")->getReferencesSection(), layerId).name;
}

std::uint32_t DataSourceManager::layer_id_by_name(std::uint32_t city, const std::wstring& name) const
{
    const auto layer = city_sections(city, "layer_id_by_name")->getReferencesSection()->findLayer(name);
    return layer ? *layer + 1 : 0;
}

std::uint32_t DataSourceManager::sublayer_count(std::uint32_t city) const
{
    return city_sections(city, "sublayer_count")->getReferencesSection()->sublayerCount();
}

std::uint32_t DataSourceManager::get_sublayer_layer(std::uint32_t city, std::uint32_t sublayer) const
{
    const auto references = city_sections(city, "get_sublayer_layer")->getReferencesSection();
    if (sublayer >= references->sublayerCount())
        throw std::runtime_error("Invalid sublayer index");
    return references->sublayerAt(sublayer).layer + 1;
}

std::vector<std::uint32_t> DataSourceManager::get_layer_sublayers(std::uint32_t city, std::uint32_t layerId) const
{
    require_layer_id(layerId);
    const auto references = city_sections(city, "get_layer_sublayers")->getReferencesSection();
    const auto& entries = layer_record(*references, layerId).sublayers;
    std::vector<std::uint32_t> sublayers;
    sublayers.reserve(entries.size());
    for (const auto& entry : entries)
        sublayers.push_back(entry.index);
    return sublayers;
}

std::uint32_t DataSourceManager::layer_object_count(std::uint32_t city, std::uint32_t layerId) const
{
    require_layer_id(layerId);
    const auto sections = city_sections(city, "layer_object_count");
    const auto& layer = layer_record(*sections->getReferencesSection(), layerId);
    const auto tree = sections->getTreeSection();
    const auto originals = sections->getOriginalToPartSection();
    std::uint32_t count = 0;
    for (const auto& entry : layer.sublayers) {
        if (layer.with_original && entry.split && originals)
            count += originals->original_count(entry.index); // an object split into parts counts once
        else if (entry.index < tree->sublayer_count())
            count += tree->get_objects_count(entry.index);
    }
    return count;
}

namespace {

// A new duplicate of `file`, given back when the scope ends (whoever keeps it takes its own
// reference).
std::unique_ptr<tml::IReadFile, void (*)(tml::IReadFile*)> duplicate_of(tml::IReadFile* file)
{
    return std::unique_ptr<tml::IReadFile, void (*)(tml::IReadFile*)>(file->duplicate(), [](tml::IReadFile* copy) {
        if (copy)
            copy->releaseReference();
    });
}

} // namespace

boost::shared_ptr<InplaceGeometryObjectLoader> DataSourceManager::get_inplace_geometry_loader(std::uint32_t city) const
{
    const auto sections = city_sections(city, "get_inplace_geometry_loader");
    const auto clone = duplicate_of(own_read_file(city));
    return boost::make_shared<InplaceGeometryObjectLoader>(clone.get(), *sections, identity_transform,
                                                           identity_transform);
}

boost::shared_ptr<CHouseBlockProjectionEnumerator>
DataSourceManager::create_house_block_projection_enumerator(std::uint32_t city, CView* view, std::uint32_t layerKey,
                                                            std::uint32_t objectId) const
{
    const auto sections = city_sections(city, "create_house_block_projection_enumerator");
    return boost::make_shared<CHouseBlockProjectionEnumerator>(
        view, *sections, CHouseBlockProjectionEnumerator::ObjectKey{layerKey, objectId});
}

boost::shared_ptr<CHouseBlockProjectionEnumerator>
DataSourceManager::create_house_block_projection_enumerator(std::uint32_t city, CView* view,
                                                            IHouseBlockLeafVisitor* visitor) const
{
    const auto sections = city_sections(city, "create_house_block_projection_enumerator");
    if (!visitor)
        throw std::invalid_argument("create_house_block_projection_enumerator: no leaf visitor");
    const auto clone = duplicate_of(own_read_file(city));
    return boost::make_shared<CHouseBlockProjectionEnumerator>(view, *sections, clone.get(), visitor);
}

} // namespace tmrender
} // namespace tme
