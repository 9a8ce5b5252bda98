#pragma once

#include "cartography/widgets/FPSController.h"
#include "ui/toolkit/buttons/GraphicsButtonPrimitive.h"

class GraphicsTextPrimitive;

namespace Cartography {

// The developer overlay of the map's frame rates: captions on the left, whole-number values on
// the right; a click asks for a restart of the measurement. Updates while its scene is not the
// active one are dropped. GUI thread only.
class FPSStatView : public GraphicsButtonPrimitive, public IFPSStatView
{
    Q_OBJECT

public:
    explicit FPSStatView(QGraphicsItem* parent);
    void SetValues(double min, double current, double aggregate) override;
    // Only emits SignalRestartFPSCollection.
    void Click() override;
    // The shown texts: min, current, aggregate.
    QStringList Texts() const;

signals:
    void SignalRestartFPSCollection();

private:
    GraphicsTextPrimitive* values_[3];
};

} // namespace Cartography
