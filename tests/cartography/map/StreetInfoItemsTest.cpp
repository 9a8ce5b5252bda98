#include "cartography/map/StreetInfoItems.h"

#include "tests/core/datafiles/DataFileFixture.h"
#include "tests/support/ui/UiFakes.h"

#include "core/datafiles/VortDataActiveObject.h"
#include "data/container/database.h"
#include "data/container/vort_data_file.h"
#include "data/tables/address/tbl_address_elem.h"
#include "data/tables/address/tbl_street.h"
#include "tools/demo_city/city_plan.h"
#include "ui/framework/ISelector.h"

#include <boost/make_shared.hpp>

#include <map>
#include <vector>

namespace StreetInfoItemsTest {
namespace {

using Ids = std::vector<std::int32_t>;

class PickingSelector : public System::ISelector
{
public:
    std::string GetComponentName() override { return "route_point_picker"; }
    System::UIString GetCaption() override { return {}; }
};

int StreetType() { return Core::VortDataObjectType<VortData::tbl_street, true>::ObjectType(); }
int AddressType() { return Core::VortDataObjectType<VortData::tbl_address_elem, true>::ObjectType(); }

// The street card's items over the small demo city, some of whose buildings the streets do not list.
class StreetInfoItemsFixture : public TestSupport::DataFileHome
{
protected:
    void SetUp() override
    {
        DataFileHome::SetUp();
        const demo_city::city_plan plan = demo_city::make_plan(1, demo_city::city_size::small);
        ASSERT_EQ(dataFile_->OpenDataFile(Write(QStringLiteral("demo.qzdat"), demo_city::generate(plan).build())), 1);
        screens_ = Add(new TestSupport::FakeScreenManager);
    }

    // Every street's listed buildings, read row by row.
    std::map<unsigned int, Ids> ListedByStreet()
    {
        auto* table = dataFile_->GetDataFile()->database()->get_table<VortData::tbl_address_elem>();
        const auto streets = table->get_street_query();
        const auto addresses = table->get_address_query();
        std::map<unsigned int, Ids> listed;
        for (std::uint32_t id = 1; const unsigned int street = streets->street(id); ++id) {
            if (addresses->in_street_list(id))
                listed[street].push_back(std::int32_t(id));
        }
        return listed;
    }

    TestSupport::FakeScreenManager* screens_ = nullptr;
};

// The street's own entry (when picking), the listed buildings, the end marker.
std::pair<Ids, bool> Split(const QList<System::ASyncId>& items, bool picking, unsigned int street)
{
    Ids ids;
    bool wellFormed = !items.isEmpty() && items.back() == System::ASyncId::EOL;
    for (int i = 0; i + 1 < items.size(); ++i) {
        if (picking && i == 0) {
            wellFormed = wellFormed && items[0].type == StreetType() && items[0].id == std::int32_t(street);
            continue;
        }
        wellFormed = wellFormed && items[i].type == AddressType();
        ids.push_back(items[i].id);
    }
    return {ids, wellFormed};
}

TEST_F(StreetInfoItemsFixture, ListsTheStreetsListedBuildingsInTableOrderAndTheStreetItselfWhenPicking)
{
    const std::map<unsigned int, Ids> listed = ListedByStreet();
    ASSERT_GT(listed.size(), 2u);
    for (const bool picking : {false, true}) {
        if (picking)
            screens_->selector = boost::make_shared<PickingSelector>();
        for (const auto& street : listed) {
            const auto split = Split(Cartography::CollectStreetItems(street.first), picking, street.first);
            EXPECT_TRUE(split.second) << street.first;
            EXPECT_EQ(split.first, street.second) << street.first;
        }
    }
}

TEST_F(StreetInfoItemsFixture, AStreetWithoutBuildingsGivesNothingUnlessPicking)
{
    const unsigned int unknown = 0x7fffffff;
    EXPECT_TRUE(Cartography::CollectStreetItems(unknown).isEmpty()) << "no end marker either";
    screens_->selector = boost::make_shared<PickingSelector>();
    const auto items = Cartography::CollectStreetItems(unknown);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].type, StreetType());
    EXPECT_TRUE(items[1] == System::ASyncId::EOL);

    // Without a city the street's own entry stays.
    dataFile_->CloseDataFile();
    EXPECT_EQ(Cartography::CollectStreetItems(5).size(), 2);
}

} // namespace
} // namespace StreetInfoItemsTest
