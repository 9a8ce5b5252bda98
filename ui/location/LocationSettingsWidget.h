#pragma once

#include "system/strings/UIString.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

class GraphicsSwitchTextPanel;
class GraphicsTextButtonPrimitive;

namespace Location {

// An empty widget whose size is its minimum size, given by the theme through its object name.
class SpacerWidget : public QGraphicsVortWidget
{
    Q_OBJECT

public:
    explicit SpacerWidget(const QString& objectName, QGraphicsItem* parent = nullptr);
    QSizeF SizeHintForWidth(int width) const override;

protected:
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint) const override;
};

// A text item showing two texts joined, rebuilt when the interface language changes.
class TwoSplittedTextPanel : public GraphicsTextPrimitive
{
    Q_OBJECT

public:
    TwoSplittedTextPanel(const QString& objectName, const System::UIString& first, const System::UIString& second);

public slots:
    void OnLanguageChanged();

private:
    System::UIString first_;
    System::UIString second_;
};

// The location block of the map-and-navigation settings screen: the caption "Satellite
// Settings", the system's GPS state, a button to the system's GPS settings and the "GPS
// receiver" switch, each shown only where the satellite locator offers it. Moving the switch
// changes nothing until Apply. The screen places GetWidget() and orders blocks by GetPriority().
// GUI thread.
class LocationSettingsWidget : public GraphicsPanelPrimitive
{
    Q_OBJECT
    Q_PROPERTY(QString priority READ priority WRITE setPriority)

public:
    explicit LocationSettingsWidget(QGraphicsItem* parent = nullptr);

    QGraphicsWidget* GetWidget() { return this; }
    // Stores the switch and acts on it through the location service.
    void Apply();
    // The theme's "priority", "f" while it is empty.
    QString GetPriority() const;

    QString priority() const { return priority_; }
    void setPriority(const QString& priority) { priority_ = priority; }

    GraphicsTextPrimitive* StatusText() const { return statusText_; }
    GraphicsTextButtonPrimitive* SystemSettingsButton() const { return systemSettingsButton_; }
    GraphicsSwitchTextPanel* GpsSwitch() const { return gpsSwitch_; }

public slots:
    void OnSystemGPSSettingsClicked();
    void UpdateSystemGPSStatus(bool);
    void UpdateSystemGPSStatus();

private:
    void BuildItems();

    GraphicsTextPrimitive* statusText_ = nullptr;
    GraphicsTextButtonPrimitive* systemSettingsButton_ = nullptr;
    GraphicsSwitchTextPanel* gpsSwitch_ = nullptr;
    int settingsMode_ = 2;
    bool satelliteSection_ = true;
    QString priority_;
};

} // namespace Location
