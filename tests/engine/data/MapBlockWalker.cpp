#include "MapBlockWalker.h"

#include "VersionStub.h"

#include "engine/construction/SceneConstruction.h"
#include "engine/data/GeometrySection.h"
#include "engine/data/IndoorMappingSection.h"
#include "engine/data/PartMappingSections.h"
#include "engine/data/ReferencesSection.h"
#include "engine/data/SectionProvider.h"
#include "engine/data/TreeSection.h"
#include "engine/data/ViewSettings.h"
#include "engine/io/CMemoryFile.h"

#include <boost/make_shared.hpp>

#include <limits>
#include <vector>

namespace {

std::size_t items_of(const tme::tmrender::ISceneConstruction& construction)
{
    using namespace tme::tmrender;
    if (auto* d = dynamic_cast<const RasterConstructionData*>(&construction))
        return d->items.size();
    if (auto* d = dynamic_cast<const PrimitiveSetConstructionData*>(&construction))
        return d->items.size();
    if (auto* d = dynamic_cast<const TextConstructionData*>(&construction))
        return d->items.size();
    if (auto* d = dynamic_cast<const LabelableRasterConstructionData*>(&construction))
        return d->items.size();
    if (auto* d = dynamic_cast<const PoiWithTextConstructionData*>(&construction))
        return d->items.size();
    return 0;
}

} // namespace

std::size_t walk_map_block(const unsigned char* data, std::size_t size, int major)
{
    return walk_map_block(data, size, major, leaf_visitor());
}

std::size_t walk_map_block(const unsigned char* data, std::size_t size, int major, const leaf_visitor& visit)
{
    using namespace tme::tmrender;
    if (size > std::size_t(std::numeric_limits<std::int32_t>::max()))
        return 0;
    auto* file = new tme::tml::CMemoryFile(data, static_cast<std::int32_t>(size), "block");
    struct Release
    {
        tme::tml::CMemoryFile* file;
        ~Release() { file->releaseReference(); }
    } release{file};

    const map_data_test::Version version(major);
    SectionProvider provider(file, &version);
    const auto references = provider.getReferencesSection();
    const auto tree = provider.getTreeSection();
    const auto geometry = provider.getGeometrySection();
    if (const auto viewSettings = provider.getViewSettingsSection())
        ViewSettings(viewSettings, references).get_sublayer_visibility(1000, 1000, 0, screen);

    std::size_t decoded = 0;
    for (std::uint32_t s = 0; s < references->sublayerCount(); ++s) {
        std::vector<RTreeNode*> pending{tree->get_root(s).get()};
        while (!pending.empty()) {
            RTreeNode* node = pending.back();
            pending.pop_back();
            if (node != tree->get_root(s).get() && node->nextSibling())
                pending.push_back(node->nextSibling());
            if (!node->isLeaf()) {
                if (node->firstChild())
                    pending.push_back(node->firstChild());
                continue;
            }
            const RTreeLeafData* leaf = node->leafData();
            if (node->geometryEnd() < leaf->geometry_start)
                continue;
            const auto construction =
                geometry->read_geometry(file, s, leaf->geometry_start, node->geometryEnd() - leaf->geometry_start,
                                        leaf->first_object, leaf->capacity_hint, references->sublayerType(s), nullptr);
            decoded += items_of(*construction);
            if (visit)
                visit(s, *construction);
            if (const auto indoor = provider.getIndoorSection())
                indoor->get_plan_id(node);
        }
        const std::uint32_t objects = tree->get_objects_count(s);
        if (objects)
            tree->locate_object(s, tree->get_object_ranges(s).children().empty() ? tree->get_object_ranges(s).first()
                                                                                 : tree->get_object_ranges(s).children()[0].first());
    }
    return decoded;
}
