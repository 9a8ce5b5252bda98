#pragma once

#include <cstdint>

namespace tme {
namespace tmos {

// L'Ecuyer's multiplicative congruential generator (modulus 2147483399, multiplier 40692) over
// one unguarded global seed: one thread at a time.
class Randomizer
{
public:
    static std::int32_t seed; // 252645135 at start and after reset()

    // The next value in [1, 2147483398]; also the new seed.
    static std::int32_t next();
    static void reset();
};

} // namespace tmos
} // namespace tme
