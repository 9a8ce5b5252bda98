#pragma once

#include "system/registry/QZComponentBase.h"
#include "ui/framework/ISettingsMember.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"

class GraphicsSwitchTextPanel;

// The general settings' member for the interface ("general_settings"): each call makes a new
// section. GUI thread only.
class UISettingsComponent : public System::QZComponentBase, public Mine::ISettingsMember
{
    Q_OBJECT
public:
    UISettingsComponent() : QZComponentBase("UISettingsComponent") {}

    // Notes whether the small theme is in use.
    void Initialize() override;
    void Register() override;
    boost::shared_ptr<Mine::ISettingsWidget> CreateSettingsWidget() override;

    // Whether the theme in use is the small preset (updated when the user switches it).
    static bool IsSmallThemeInUse();
};

// The interface section: "Interface Settings" with the switches "Show bottom bar" (where the
// bottom bar may be hidden; takes effect at once) and "Use small theme" (where the theme may be
// chosen and a smaller preset exists; stored at once, used from the next start, which a toast
// says). Shows no row where the platform offers neither. Ordered by `priority` ("z" when unset).
class UISettingsWidget : public GraphicsPanelPrimitive, public Mine::ISettingsWidget
{
    Q_OBJECT
    Q_PROPERTY(QString priority READ priority WRITE setPriority)
public:
    explicit UISettingsWidget(QGraphicsItem* parent = nullptr);

    QGraphicsWidget* GetWidget() override { return this; }
    void Apply() override;
    QString GetPriority() override { return priority_.isEmpty() ? QStringLiteral("z") : priority_; }
    QString priority() const { return priority_; }
    void setPriority(const QString& priority) { priority_ = priority; }

    GraphicsSwitchTextPanel* BottomBarRow() const { return bottomBar_; }
    GraphicsSwitchTextPanel* SmallThemeRow() const { return smallTheme_; }

public slots:
    void ApplyContextBarSettings();
    void ApplyContextBarSettings(bool);
    void ApplySmallTheme();
    void ApplySmallTheme(bool on);

private:
    GraphicsSwitchTextPanel* bottomBar_ = nullptr;    // child item; null where the bar is fixed
    GraphicsSwitchTextPanel* smallTheme_ = nullptr;   // child item; null where the theme is fixed
    QString priority_;
};
