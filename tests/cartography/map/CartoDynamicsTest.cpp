#include "cartography/map/CartoDynamics.h"

#include "cartography/e3d/DynamicLayerPrimitives.h"
#include "cartography/e3d/DynamicLayerStaticBased.h"

#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <QPointer>

#include <boost/weak_ptr.hpp>

#include <gtest/gtest.h>

namespace CartoDynamicsTest {
namespace {

class CartoDynamicsFixture : public ::testing::Test
{
protected:
    Cartography::CartoDynamics* dynamics = new Cartography::CartoDynamics;
    boost::shared_ptr<System::ComponentHolder> holder = System::MakeComponentHolder(dynamics);
};

TEST_F(CartoDynamicsFixture, IsFoundThroughItsInterfaceOnly)
{
    EXPECT_EQ(Resolve<Cartography::ICartoDynamics>().get(), static_cast<Cartography::ICartoDynamics*>(dynamics));
    EXPECT_FALSE(Resolve<Cartography::CartoDynamics>()) << "the class itself is no interface";
    EXPECT_EQ(dynamics->qt_metacast("ICartoDynamics"), static_cast<Cartography::ICartoDynamics*>(dynamics));
    EXPECT_EQ(dynamics->qt_metacast("Cartography::CartoDynamics"), dynamics);
}

TEST_F(CartoDynamicsFixture, MakesANewLayerOfTheAskedKindOnEveryCall)
{
    const auto first = dynamics->CreateStaticBasedLayer("MapElementPublicTravel::transfer_points");
    const auto second = dynamics->CreateStaticBasedLayer("MapElementPublicTravel::transfer_points");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    const auto* staticBased = dynamic_cast<Cartography::DynamicLayerStaticBased*>(first.get());
    ASSERT_TRUE(staticBased);
    EXPECT_EQ(staticBased->GetName(), "MapElementPublicTravel::transfer_points");

    for (const bool flag : {false, true}) {
        const auto layer = dynamics->CreatePrimitivesLayer("route", flag);
        const auto* primitives = dynamic_cast<Cartography::DynamicLayerPrimitives*>(layer.get());
        ASSERT_TRUE(primitives);
        EXPECT_EQ(primitives->GetName(), "route");
        EXPECT_NE(layer, dynamics->CreatePrimitivesLayer("route", flag));
    }
}

TEST_F(CartoDynamicsFixture, TheCallerHoldsTheOnlyReference)
{
    auto primitives = dynamics->CreatePrimitivesLayer("a", false);
    auto staticBased = dynamics->CreateStaticBasedLayer("a");
    const QPointer<QObject> primitivesObject = dynamic_cast<QObject*>(primitives.get());
    const QPointer<QObject> staticObject = dynamic_cast<QObject*>(staticBased.get());
    ASSERT_TRUE(primitivesObject && staticObject);
    primitives.reset();
    staticBased.reset();
    EXPECT_TRUE(primitivesObject.isNull());
    EXPECT_TRUE(staticObject.isNull());

    // A layer outlives the component while it is referenced.
    const auto kept = dynamics->CreateStaticBasedLayer("kept");
    holder.reset();
    EXPECT_TRUE(dynamic_cast<Cartography::DynamicLayerStaticBased*>(kept.get())->GetName() == "kept");
}

} // namespace
} // namespace CartoDynamicsTest
