#include "engine/io/tmRandomizer.h"

namespace tme {
namespace tmos {

namespace {
constexpr std::int32_t kInitialSeed = 252645135;
constexpr std::int32_t kModulus = 2147483399;
constexpr std::int32_t kMultiplier = 40692;
// Schrage's decomposition of the modulus: q = m div a, r = m mod a, so no product overflows.
constexpr std::int32_t kQuotient = kModulus / kMultiplier;  // 52774
constexpr std::int32_t kRemainder = kModulus % kMultiplier; // 3791
} // namespace

std::int32_t Randomizer::seed = kInitialSeed;

std::int32_t Randomizer::next()
{
    std::int32_t s = kMultiplier * (seed % kQuotient) - kRemainder * (seed / kQuotient);
    if (s < 0)
        s += kModulus;
    seed = s;
    return s;
}

void Randomizer::reset()
{
    seed = kInitialSeed;
}

} // namespace tmos
} // namespace tme
