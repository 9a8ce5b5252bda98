#pragma once

#include "engine/style/MapVersion.h"

namespace Core {

// A map data version given by its four numbers; stands in when a city has no version block.
class FakeMapDataVersion : public MapDataVersion::IMapVersion
{
public:
    FakeMapDataVersion(std::uint32_t v1, std::uint32_t v2, std::uint32_t v3, std::uint32_t v4)
        : values_{v1, v2, v3, v4}
    {
    }
    std::uint32_t GetValue1() const override { return values_[0]; }
    std::uint32_t GetValue2() const override { return values_[1]; }
    std::uint32_t GetValue3() const override { return values_[2]; }
    std::uint32_t GetValue4() const override { return values_[3]; }

private:
    std::uint32_t values_[4];
};

} // namespace Core
