#pragma once

#include "system/clicks/ListActiveObjectClickProcessorBase.h"
#include "system/registry/QZComponentBase.h"

namespace Cartography {

// Opens the map objects tapped in lists: cities, roads, streets, buildings, sights, points of
// interest, address objects groups and stopping platforms, each with its own `Open`. Landmarks
// and parkings are not its. GUI thread.
class CartographyListClickProcessor : public System::QZComponentBase, public System::ListActiveObjectClickProcessorBase
{
    Q_OBJECT

public:
    CartographyListClickProcessor();

    void Register() override;
    void Initialize() override {}

    void ProcessClick(const System::IActiveObjectPtr& object, const System::ListClickInfo* info) override;
};

} // namespace Cartography
