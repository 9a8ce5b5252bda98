// The zoom hint, offered at most once per map widget and never on a touch screen, and the
// loading panel.

#include "cartography/widgets/CartoZoomHelpManager.h"

#include "tests/support/cartography/FakeCartoHelp.h"
#include "tests/support/cartography/FakeInputDevices.h"

#include <gtest/gtest.h>

namespace ZoomHelpTest {

using Cartography::CartoZoomHelpManager;

TEST(CartoZoomHelpManager, OfferedOnceWithAnOverlayAndWithoutATouchScreen)
{
    CartoZoomHelpManager manager;
    EXPECT_FALSE(manager.NeedShowZoomHelp()); // no overlay
    manager.ShowZoomHelp();                   // nothing, and still willing
    auto* help = new CartographyTest::FakeCartoHelp;
    auto helpHolder = System::MakeComponentHolder(help);
    EXPECT_TRUE(manager.NeedShowZoomHelp());
    {
        auto touch = System::MakeComponentHolder(new CartographyTest::FakeInputDevices(true));
        EXPECT_FALSE(manager.NeedShowZoomHelp());
    }
    auto keys = System::MakeComponentHolder(new CartographyTest::FakeInputDevices(false));
    ASSERT_TRUE(manager.NeedShowZoomHelp());
    const CartoZoomHelpManager copy = manager;
    manager.ShowZoomHelp();
    EXPECT_EQ(help->asked, QStringList{"show zoom_help -1"});
    EXPECT_FALSE(manager.NeedShowZoomHelp());
    EXPECT_TRUE(copy.NeedShowZoomHelp()); // a copy made before keeps its own flag
}

TEST(CartoLoadingWidget, OnePlaceHolderFillsThePanel)
{
    Cartography::CartoLoadingWidget panel(nullptr);
    ASSERT_EQ(panel.ItemCount(), 1);
    EXPECT_NE(dynamic_cast<GraphicsPlaceHolderPrimitive*>(panel.ItemAt(0)), nullptr);
    EXPECT_STREQ(panel.metaObject()->className(), "Cartography::CartoLoadingWidget");
}

} // namespace ZoomHelpTest
