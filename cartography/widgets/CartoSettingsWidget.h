#pragma once

#include "ui/framework/ISettingsMember.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"

class GraphicsRadioButton;
class GraphicsSwitchTextPanel;

namespace Cartography {

class ICartoFrameSettings;

// The map settings block of a settings screen.
class ICartoSettingsWidget : public Mine::ISettingsWidget
{
};

// The map's block on the map and navigation settings screen: the map mode (3D or 2D, stored per
// city), when the screen stays lit (while following, or always on the map) and big fonts on the
// map. Apply writes and applies the first two through the map screen's settings; the big-fonts
// switch is stored at once and asks for a restart. The state is loaded once, at construction.
// GUI thread only.
class CartoSettingsWidget : public GraphicsPanelPrimitive, public ICartoSettingsWidget
{
    Q_OBJECT
    Q_PROPERTY(QString priority READ GetPriority WRITE setPriority)

public:
    // `frame`: the map screen's settings; not owned; null: the map mode shows 3D and Apply
    // stores it without telling a map.
    explicit CartoSettingsWidget(ICartoFrameSettings* frame);
    QGraphicsWidget* GetWidget() override { return this; }
    void Apply() override;
    // The theme's "priority", "b" while it is empty.
    QString GetPriority() override;
    void setPriority(const QString& priority) { priority_ = priority; }

    GraphicsRadioButton* Mode3D() const { return mode3D_; }
    GraphicsRadioButton* Mode2D() const { return mode2D_; }
    GraphicsRadioButton* WhenFollowing() const { return whenFollowing_; }
    GraphicsRadioButton* AlwaysOnMap() const { return alwaysOnMap_; }
    GraphicsSwitchTextPanel* BigFonts() const { return bigFonts_; }

public slots:
    void OnBigFontsButtonToggled(bool checked);

private:
    void AddCaption(const char* text);
    GraphicsRadioButton* AddOption(GraphicsPanelPrimitive* pair, const char* text);
    void LoadState();

    ICartoFrameSettings* frame_;
    QString priority_;
    GraphicsRadioButton* mode3D_ = nullptr;
    GraphicsRadioButton* mode2D_ = nullptr;
    GraphicsRadioButton* whenFollowing_ = nullptr;
    GraphicsRadioButton* alwaysOnMap_ = nullptr;
    GraphicsSwitchTextPanel* bigFonts_ = nullptr;
};

} // namespace Cartography
