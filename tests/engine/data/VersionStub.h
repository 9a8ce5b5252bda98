#pragma once

#include "engine/style/MapVersion.h"

namespace map_data_test {

// A map data version with a chosen major number.
class Version : public MapDataVersion::IMapVersion
{
public:
    explicit Version(int major) : major_(major) {}
    int format_major() const override { return major_; }
    int format_minor() const override { return 0; }
    int labeling_type() const override { return 0; }
    bool road_style_update_support() const override { return false; }

private:
    int major_;
};

} // namespace map_data_test
