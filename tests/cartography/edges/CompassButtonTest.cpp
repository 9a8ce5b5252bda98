// Compiled on its own: the map screen's interfaces speak the application's map position.
#include "cartography/edges/CompassButton.h"

#include "cartography/edges/CartoEdges.h"
#include "cartography/edges/EdgeWidgetsContainer.h"

#include "core/common/ICartoFrame.h"
#include "system/registry/ComponentRegistry.h"
#include "ui/toolkit/panels/GraphicsRotatedImage.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// The map screen as the compass sees it: an azimuth, and the turns asked of it.
class AzimuthFrame : public System::QZComponentBase, public Cartography::ICartoFrame
{
public:
    AzimuthFrame() : QZComponentBase("AzimuthFrame") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::ICartoFrame>(this);
    }
    Carto::MapPosition GetMapPosition() override
    {
        Carto::MapPosition p;
        p.angle = azimuth;
        return p;
    }
    void MoveMap(const boost::optional<System::MapPoint>& centre, const boost::optional<double>& scale,
                 const boost::optional<float>& turn, const boost::optional<std::pair<float, float>>&,
                 const std::vector<System::MapPoint>&, int) override
    {
        if (!centre && !scale && turn)
            turns.push_back(*turn);
    }
    void ShowMapPoints(const std::vector<System::MapPoint>&, int, const boost::optional<float>&,
                       const boost::optional<double>&, int) override
    {
    }
    void SetRotationPivot(const boost::optional<System::MapPoint>&) override {}
    bool IsMapShown() override { return true; }

    float azimuth = 0.0f;
    std::vector<float> turns;
};

struct CompassFixture : ::testing::Test
{
    AzimuthFrame* frame = new AzimuthFrame;
    boost::shared_ptr<System::ComponentHolder> frameHolder = System::MakeComponentHolder(frame);
    Cartography::CartoEdges* edges = new Cartography::CartoEdges;
    boost::shared_ptr<System::ComponentHolder> edgesHolder = System::MakeComponentHolder(edges);
    Cartography::CompassButtonComponent compass;
    Cartography::CompassButton* button = nullptr;
    int emitted = 0;

    CompassFixture()
    {
        edges->Initialize();
        compass.Initialize();
        QObject::connect(&compass, &Cartography::CompassButtonComponent::SignalAzimuthChanged, [this] { ++emitted; });
        auto* container = edges->Register(nullptr);
        container->resize(480, 800);
        const auto children = container->GetBar(1)->childItems();
        for (QGraphicsItem* item : children)
            if (auto* found = dynamic_cast<Cartography::CompassButton*>(item))
                button = found;
    }
    void Update(float azimuth)
    {
        frame->azimuth = azimuth;
        compass.OnMapViewChanged(0);
    }
};

TEST_F(CompassFixture, AppearsWhenTurnedWithTheNeedleAfterOneTurn)
{
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isVisible());
    Update(0.3f);
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(button->Image()->isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(button->Image()->isVisible());
    EXPECT_NEAR(button->Image()->Angle(), 17.19f, 0.01f);
    // The same azimuth again emits nothing; a forced update always does.
    Update(0.3f);
    EXPECT_EQ(emitted, 1);
    compass.ForcedUpdateButtons();
    EXPECT_EQ(emitted, 2);
    // Turned back to 0 by hand: the button stays.
    Update(0.0f);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->Image()->Angle(), 0.0f);
    // A tap at 0 turns north and hides it at once.
    button->OnClicked();
    EXPECT_EQ(frame->turns, std::vector<float>{0.0f});
    EXPECT_FALSE(button->isVisible());
}

TEST_F(CompassFixture, TapWhileTurningHidesOnExactlyZero)
{
    ASSERT_NE(button, nullptr);
    Update(1.0f);
    button->OnClicked();
    EXPECT_TRUE(button->isVisible());
    Update(0.2f);
    EXPECT_TRUE(button->isVisible());
    Update(0.0f);
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(button->IsRestoringZeroAzimuth());
}

TEST_F(CompassFixture, ClosingTheCityHidesAndForgets)
{
    ASSERT_NE(button, nullptr);
    Update(0.5f);
    button->OnDataFileClosing();
    compass.OnDataFileClosing();
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(compass.Azimuth(), 0.0f);
    Update(0.4f);
    EXPECT_TRUE(button->isVisible());
    // Without a map screen the stored azimuth stands.
    frameHolder.reset();
    compass.OnMapViewChanged(0);
    EXPECT_EQ(compass.Azimuth(), 0.4f);
}

} // namespace
