#pragma once

#include "system/registry/QZComponentBase.h"

#include <QMap>
#include <QString>

namespace Cartography {

// The drawing priorities of the application's named dynamic layers. Found by its own class; the
// table is filled on first resolution and only read afterwards, from any thread.
class DynamicLayerPriorityManager : public System::QZComponentBase
{
    Q_OBJECT

public:
    DynamicLayerPriorityManager();

    void Register() override;
    void Initialize() override;

    // -9 for every name beginning with "traffic_line"; otherwise the table's value for the exact
    // name, 0 for a name it does not hold.
    float GetPriority(const QString& layerName) const;

private:
    QMap<QString, float> priorities_;  // written by Initialize only
};

} // namespace Cartography
