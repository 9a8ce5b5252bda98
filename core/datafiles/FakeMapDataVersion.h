#pragma once

#include "engine/style/MapVersion.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

namespace Core {

// A map data version given by its four values, answered unchanged; stands in for a city whose
// data file carries no map meta information.
class FakeMapDataVersion : public MapDataVersion::IMapVersion
{
public:
    FakeMapDataVersion(int majorVersion, int minorVersion, int labelingType, int roadStyleUpdateSupport)
        : major_(majorVersion), minor_(minorVersion), labeling_(labelingType), roadStyleUpdate_(roadStyleUpdateSupport)
    {
    }
    int format_major() const override { return major_; }
    int format_minor() const override { return minor_; }
    int labeling_type() const override { return labeling_; }
    bool road_style_update_support() const override { return roadStyleUpdate_ != 0; }

private:
    const int major_;
    const int minor_;
    const int labeling_;
    const int roadStyleUpdate_;
};

// A new placeholder of format 1.0 with static labels and no road restyling, owned by the pointer.
inline boost::shared_ptr<MapDataVersion::IMapVersion> MakeFakeMapDataVersion()
{
    return boost::make_shared<FakeMapDataVersion>(1, 0, 0, 0);
}

} // namespace Core
