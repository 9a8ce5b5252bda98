// The map's block on the map and navigation settings screen.

#include "cartography/widgets/CartoSettingsWidget.h"

#include "core/common/ICartoFrameSettings.h"
#include "core/common/IDeviceManager.h"
#include "core/settings/ISettingEntry.h"
#include "core/settings/Settings.h"
#include "tests/core/settings/SettingsFixture.h"
#include "tests/location/position/FakeDeviceManager.h"
#include "ui/toolkit/buttons/GraphicsRadioButton.h"
#include "ui/toolkit/input/GraphicsSwitchButton.h"
#include "ui/toolkit/input/GraphicsSwitchTextPanel.h"

#include <gtest/gtest.h>

namespace CartoSettingsTest {

class FrameSettings : public System::QZComponentBase, public Cartography::ICartoFrameSettings
{
public:
    FrameSettings() : QZComponentBase("FrameSettings") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::ICartoFrameSettings>(this);
    }
    int GetProjection() override { return projection; }
    void SetProjection(int value) override { projections.push_back(value); }
    bool GetMapKeepsBacklight() override { return keep; }
    void SetMapKeepsBacklight(bool value) override { keeps.push_back(value); }

    int projection = 2;
    bool keep = false;
    std::vector<int> projections;
    std::vector<bool> keeps;
};

class CartoSettingsWidgetTest : public TestSupport::SettingsComponentHome
{
protected:
    void SetUp() override
    {
        SettingsComponentHome::SetUp();
        frame = Add(new FrameSettings);
        toaster = Add(new TestSupport::FakeToaster);
    }
    bool StoredBigFonts(bool* found)
    {
        return settings_->GetEntry(QStringLiteral("EntryCartoViewFrame"), 1)->GetBool(QStringLiteral("BigFonts"), false,
                                                                                       found);
    }
    FrameSettings* frame = nullptr;
    TestSupport::FakeToaster* toaster = nullptr;
};

TEST_F(CartoSettingsWidgetTest, WithoutACityTheMapModeIsTheFramesAndApplyStoresNothing)
{
    for (int projection : {2, 3}) {
        frame->projection = projection;
        frame->projections.clear();
        Cartography::CartoSettingsWidget widget(frame);
        EXPECT_EQ(widget.Mode2D()->IsChecked(), projection == 2);
        EXPECT_EQ(widget.Mode3D()->IsChecked(), projection != 2);
        widget.Apply();
        EXPECT_EQ(frame->projections, std::vector<int>{projection});
    }
    EXPECT_EQ(settings_->GetEntry(QStringLiteral("EntryCartoViewFrame"), 2), nullptr);
}

TEST_F(CartoSettingsWidgetTest, TheBacklightChoiceComesFromAndGoesToTheFrame)
{
    frame->keep = true;
    Cartography::CartoSettingsWidget widget(frame);
    EXPECT_FALSE(widget.WhenFollowing()->IsChecked());
    EXPECT_TRUE(widget.AlwaysOnMap()->IsChecked());
    widget.Apply();
    EXPECT_EQ(frame->keeps, std::vector<bool>{true});
    widget.WhenFollowing()->setChecked(true); // the pair is one radio group
    EXPECT_FALSE(widget.AlwaysOnMap()->IsChecked());
    widget.Apply();
    EXPECT_EQ(frame->keeps, (std::vector<bool>{true, false}));
}

TEST_F(CartoSettingsWidgetTest, BigFontsAreStoredAtOnceAndAskForARestart)
{
    bool found = true;
    Cartography::CartoSettingsWidget widget(frame);
    StoredBigFonts(&found);
    EXPECT_FALSE(found); // loading writes nothing
    EXPECT_TRUE(toaster->toasts.isEmpty());
    GraphicsSwitchButton* button = widget.BigFonts()->SwitchButton();
    button->SetChecked(true);
    EXPECT_TRUE(StoredBigFonts(&found));
    button->SetChecked(false);
    EXPECT_FALSE(StoredBigFonts(&found));
    EXPECT_EQ(toaster->toasts.size(), 2);
    EXPECT_EQ(toaster->toasts.front(), "Please, restart application to apply settings|false");
    widget.OnBigFontsButtonToggled(false); // the stored value: nothing
    EXPECT_EQ(toaster->toasts.size(), 2);
    // A new block shows the stored value without writing it again.
    button->SetChecked(true);
    Cartography::CartoSettingsWidget again(frame);
    EXPECT_TRUE(again.BigFonts()->SwitchButton()->IsChecked());
    EXPECT_EQ(toaster->toasts.size(), 3);
}

TEST_F(CartoSettingsWidgetTest, PriorityFallsBackToB)
{
    Cartography::CartoSettingsWidget widget(frame);
    EXPECT_EQ(widget.GetPriority(), "b");
    widget.setProperty("priority", "a");
    EXPECT_EQ(widget.GetPriority(), "a");
    widget.setProperty("priority", "");
    EXPECT_EQ(widget.GetPriority(), "b");
}

} // namespace CartoSettingsTest
