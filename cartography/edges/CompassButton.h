#pragma once

#include "core/common/ICartoPositionTracker.h"
#include "system/registry/QZComponentBase.h"
#include "ui/toolkit/buttons/GraphicsButtonPrimitive.h"

class GraphicsRotatedImage;

namespace Cartography {

// The compass at the left end of the map's bottom edge: shown while the map is turned away from
// north, its needle showing the map's azimuth. A tap turns the map north up and stops the follow
// driver turning it; the button hides once such a return (or the follow driver's own) arrives at
// exactly 0. GUI thread.
class CompassButton : public GraphicsButtonPrimitive
{
    Q_OBJECT
public:
    CompassButton();
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
    bool IsRestoringZeroAzimuth() const { return restoringZeroAzimuth_; }
    GraphicsRotatedImage* Image() const { return image_; }

signals:
    void SignalNeedForcedUpdate();

public slots:
    // Radians.
    void SetAzimuth(float azimuth);
    void OnClicked();
    void OnFollowDriverBeforeRestoringZeroAzimuth();
    void OnDataFileClosing();

private:
    bool restoringZeroAzimuth_ = false;
    GraphicsRotatedImage* image_;
};

// The component "CompassButtonComponent": reads the map's azimuth from the map screen at every
// view change and hands each change to the compass, which it puts on the bottom edge when it
// initialises (no edges: no compass). GUI thread.
class CompassButtonComponent : public System::QZComponentBase, public ICartoPositionTracker
{
    Q_OBJECT
public:
    CompassButtonComponent();
    void Initialize() override;
    void Register() override;

    void OnMapMovedByUser(const Carto::MapPosition&) override {}
    // Every change of the view: the azimuth is read again.
    void OnMapViewChanged(int) override;
    void OnMapScaleChanged(const Carto::MapPosition&, bool) override {}

    float Azimuth() const { return azimuth_; }

signals:
    void SignalAzimuthChanged(float azimuth);

public slots:
    void ForcedUpdateButtons();
    void OnDataFileClosing();

private:
    // The map screen's azimuth, else the one stored.
    float GetCurrentAzimuth() const;

    float azimuth_ = 0.0f;
};

} // namespace Cartography
