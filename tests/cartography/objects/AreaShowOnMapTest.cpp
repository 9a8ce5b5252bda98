// An administrative area shown on the map: the map screen opens its callout on its map object.

#include "tests/cartography/objects/MapObjectsFixture.h"

#include "cartography/objects/CartoMapObjects.h"
#include "cartography/objects/CartoObjectSimpleGeo.h"
#include "core/common/ICartoFrame.h"

namespace {

using TestSupport::LayerHandle;

// The map screen as far as showing an object goes.
class ShowingFrame : public System::QZComponentBase, public Cartography::ICartoFrame
{
public:
    ShowingFrame() : QZComponentBase("ShowingFrame") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::ICartoFrame>(this);
    }
    Carto::MapPosition GetMapPosition() override { return {}; }
    void MoveMap(const boost::optional<System::MapPoint>&, const boost::optional<double>&,
                 const boost::optional<float>&, const boost::optional<std::pair<float, float>>&,
                 const std::vector<System::MapPoint>&, int) override
    {
    }
    void ShowMapPoints(const std::vector<System::MapPoint>&, int, const boost::optional<float>&,
                       const boost::optional<double>&, int) override
    {
    }
    void SetRotationPivot(const boost::optional<System::MapPoint>&) override {}
    bool IsMapShown() override { return true; }
    void ShowObjectCallout(std::uint32_t layer, std::int32_t mapObjectId, const System::MapPoint& point,
                           const System::IActiveObjectPtr& object) override
    {
        shown.push_back({layer, mapObjectId, point, object});
    }

    struct Shown
    {
        std::uint32_t layer;
        std::int32_t mapObjectId;
        System::MapPoint point;
        System::IActiveObjectPtr object;
    };
    std::vector<Shown> shown;
};

class AreaShowOnMap : public TestSupport::MapObjectsTest
{
};

TEST_F(AreaShowOnMap, TheMapScreenOpensTheAreasCalloutOnItsMapObject)
{
    const System::IActiveObjectPtr district = factory_->CreateObject(Kind("inf:district"), 3);
    ASSERT_TRUE(district);
    const int mapObjectId = dynamic_cast<const Cartography::CartoObjectBase&>(*district).GetMapObjectId();
    ASSERT_GT(mapObjectId, 0);

    // Without the map screen, and without a place on the map, nothing happens.
    district->ShowOnMap();
    auto* frame = new ShowingFrame;
    holders_.push_back(System::MakeComponentHolder(frame));
    district->ShowOnMap();
    EXPECT_TRUE(frame->shown.empty());

    layers_->objects.push_back(TestSupport::Carrier(L"UMLRADM0", mapObjectId, 4000, 6000));
    const System::IActiveObjectPtr placed = factory_->CreateObject(Kind("inf:district"), 3);
    placed->ShowOnMap();
    ASSERT_EQ(frame->shown.size(), 1u);
    const ShowingFrame::Shown& shown = frame->shown[0];
    EXPECT_EQ(int(shown.layer), LayerHandle(L"UMLRADM0"));
    EXPECT_EQ(shown.mapObjectId, mapObjectId);
    EXPECT_EQ(shown.point.x, 4000);
    EXPECT_EQ(shown.point.y, 6000);
    ASSERT_TRUE(shown.object);
    EXPECT_EQ(shown.object->GetType(), district->GetType());
    EXPECT_EQ(shown.object->GetId(), 3);
}

} // namespace
