#pragma once

#include "engine/io/IReadFile.h"

#include <cstdint>

namespace MapDataVersion {

// The version of the map data of a city: four numbers, most significant first.
class IMapVersion
{
public:
    virtual ~IMapVersion() = default;
    virtual std::uint32_t GetValue1() const = 0;
    virtual std::uint32_t GetValue2() const = 0;
    virtual std::uint32_t GetValue3() const = 0;
    virtual std::uint32_t GetValue4() const = 0;
};

// The version read from a map version block: four 32-bit little-endian numbers at its start;
// a shorter block leaves the missing numbers 0.
class MapVersion : public IMapVersion
{
public:
    explicit MapVersion(tme::tml::IReadFile* file)
    {
        unsigned char bytes[16] = {};
        if (file) {
            file->seek(0);
            file->read(bytes, sizeof bytes);
        }
        for (int i = 0; i < 4; ++i)
            values_[i] = std::uint32_t(bytes[4 * i]) | std::uint32_t(bytes[4 * i + 1]) << 8 |
                         std::uint32_t(bytes[4 * i + 2]) << 16 | std::uint32_t(bytes[4 * i + 3]) << 24;
    }
    std::uint32_t GetValue1() const override { return values_[0]; }
    std::uint32_t GetValue2() const override { return values_[1]; }
    std::uint32_t GetValue3() const override { return values_[2]; }
    std::uint32_t GetValue4() const override { return values_[3]; }

private:
    std::uint32_t values_[4] = {0, 0, 0, 0};
};

} // namespace MapDataVersion
