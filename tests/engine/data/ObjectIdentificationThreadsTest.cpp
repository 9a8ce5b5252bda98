#include "ObjectBlockFixture.h"

#include "engine/construction/SceneConstruction.h"
#include "engine/data/GeometryLoader.h"
#include "engine/data/InplaceGeometryObjectLoader.h"
#include "engine/data/ReferencesSection.h"
#include "engine/data/SublayerRTree.h"
#include "engine/data/TreeSection.h"

#include <gtest/gtest.h>

#include <climits>
#include <list>
#include <vector>

using namespace map_data_test;
using namespace tme::tmrender;

// The map view's thread asks for objects' geometry while the loader thread loads and drops the
// same leaves: the answers never change, whichever way each leaf is found.
TEST(ObjectIdentificationThreads, AnswersStayTheSameWhileTheLoaderLoadsAndDrops)
{
    ObjectBlock block;
    const auto references = block.sections->getReferencesSection();
    const auto trees = block.sections->getTreeSection();
    std::vector<std::uint32_t> types;
    std::list<LoadingSublayerRecord> records;
    for (std::uint32_t i = 0; i < references->sublayerCount(); ++i) {
        types.push_back(references->sublayerType(i));
        records.emplace_back(SublayerId(3, i),
                             boost::make_shared<SublayerSharedRTreeWithOrdinals>(SublayerId(3, i), trees->get_root(i)),
                             i);
    }
    auto request = [&](bool load) {
        auto params = boost::make_shared<LoadingParams>();
        for (const auto& record : records) {
            LoadingParamItem& item = (*params)[record.id][1];
            item.view_rect = item.keep_rect = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
            item.load = item.keep = load;
        }
        return params;
    };

    GeometryLoader loader;
    loader.add_data_source(3, 0, block.file.file, block.sections->getGeometrySection(),
                           block.sections->getIndoorSection(), types, records, request(true));
    InplaceGeometryObjectLoader objects(block.file.file, *block.sections, {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
                                        {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}});
    const std::vector<std::vector<std::uint32_t>> expected{{1, 2, 2}, {3}, {4, 3}, {5, 6}};
    for (int round = 0; round < 200; ++round) {
        loader.set_loading_params(request(round % 2 == 0));
        std::vector<std::vector<std::uint32_t>> got;
        for (const auto& c : objects.load_objects_geometry(1, {1, 2, 3, 4, 5, 6})) {
            std::vector<std::uint32_t> ids;
            for (const auto& item : static_cast<const RasterConstructionData&>(*c).items)
                ids.push_back(item.identifier);
            got.push_back(ids);
        }
        ASSERT_EQ(got, expected) << "round " << round;
    }
    loader.remove_data_source(3, boost::make_shared<LoadingParams>());
}
