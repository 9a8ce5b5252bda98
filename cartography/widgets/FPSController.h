#pragma once

#include <QObject>

namespace Cartography {

// Shows the frame rates: the lowest since the restart, the latest and the smoothed one.
class IFPSStatView
{
public:
    virtual ~IFPSStatView() = default;
    virtual void SetValues(double min, double current, double aggregate) = 0;
};

// Turns the map drawing's frame intervals into frame rates for a developer overlay: the first five
// frames after a restart are dropped, the smoothed rate moves a tenth towards every new one.
// GUI thread only.
class FPSController : public QObject
{
    Q_OBJECT

public:
    FPSController();
    // One frame's interval in nanoseconds; 0 is ignored.
    void AddFPSValue(unsigned long long intervalNs);
    // The view to update; not owned; null: none.
    void SetStatView(IFPSStatView* view) { view_ = view; }

public slots:
    // Clears the rates and shows the zeros.
    void OnRestart();

private:
    void UpdateView();

    double min_ = 0;
    double aggregate_ = 0;
    double current_ = 0;
    IFPSStatView* view_ = nullptr;
    int skip_ = 0;
};

} // namespace Cartography
