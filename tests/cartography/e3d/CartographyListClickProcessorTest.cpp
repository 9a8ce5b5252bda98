#include "cartography/e3d/CartographyListClickProcessor.h"

#include "cartography/objects/AddressObjectsGroup.h"
#include "core/datafiles/VortDataActiveObject.h"
#include "data/tables/address/tbl_street.h"
#include "data/tables/map/tbl_landmark.h"
#include "data/tables/map/tbl_parking.h"
#include "data/tables/map/tbl_poi.h"
#include "system/objects/ActiveObject.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <gtest/gtest.h>

namespace {

// Counts how often it is opened.
class Openable : public System::ActiveObject<System::IActiveObject>
{
public:
    explicit Openable(System::ActiveObjectType type) : type_(type) {}
    System::ActiveObjectType GetType() const override { return type_; }
    std::int32_t GetId() const override { return 1; }
    System::UIString GetTypeCaption() const override { return {}; }
    void Open() override { ++opened; }

    int opened = 0;

private:
    System::ActiveObjectType type_;
};

TEST(CartographyListClickProcessorTest, OpensTheMapObjectsItClaims)
{
    const auto holder = System::MakeComponentHolder(new Cartography::CartographyListClickProcessor);
    const auto processors = ResolveList<System::IListAOClickProcessor>();
    ASSERT_EQ(processors.size(), 1u);
    const auto processor = processors.front();

    const int street = Core::VortDataObjectType<VortData::tbl_street, true>::ObjectType();
    const int poi = Core::VortDataObjectType<VortData::tbl_poi, true>::ObjectType();
    for (int claimed : {street, poi, int(Cartography::AddressObjectsGroup::object_type_)}) {
        EXPECT_TRUE(processor->IsSupported(claimed)) << claimed;
        const auto object = boost::make_shared<Openable>(claimed);
        processor->ProcessClick(object, nullptr);
        EXPECT_EQ(object->opened, 1);
    }
    EXPECT_FALSE(processor->IsSupported(Core::VortDataObjectType<VortData::tbl_landmark, true>::ObjectType()));
    EXPECT_FALSE(processor->IsSupported(Core::VortDataObjectType<VortData::tbl_parking, true>::ObjectType()));
}

} // namespace
