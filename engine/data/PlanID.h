#pragma once

#include <cstddef>
#include <cstdint>

namespace tme {
namespace tmrender {

// One step of the engine's hash combining: seed ^= value + 0x9E3779B9 + (seed << 6) + (seed >> 2),
// on unsigned 32-bit values.
inline void hash_combine_u32(std::uint32_t& seed, std::uint32_t value)
{
    seed ^= value + 0x9E3779B9u + (seed << 6) + (seed >> 2);
}

// The map object an indoor plan belongs to: layer (index + 1; 0 for none) and object id.
// (0, 0) is the empty base. A plain value.
struct BasePlanID
{
    std::uint32_t layer = 0;
    std::uint32_t object = 0;

    BasePlanID() = default;
    BasePlanID(std::uint32_t l, std::uint32_t o) : layer(l), object(o) {}

    bool operator==(const BasePlanID& other) const { return layer == other.layer && object == other.object; }
    bool operator!=(const BasePlanID& other) const { return !(*this == other); }
    bool operator<(const BasePlanID& other) const
    {
        return layer < other.layer || (layer == other.layer && object < other.object);
    }
    bool is_valid() const { return layer != 0 && object != 0; }
};

inline std::uint32_t hash_value(const BasePlanID& id)
{
    std::uint32_t seed = 0;
    hash_combine_u32(seed, id.layer);
    hash_combine_u32(seed, id.object);
    return seed;
}

// One indoor plan: a base and an ordinal that tells apart the plans of one base; no_ordinal
// when the plan has none. A plain value without an order of its own (sort bases instead).
class PlanID
{
public:
    static constexpr std::int32_t no_ordinal = -2147483647 - 1;

    PlanID() = default;
    PlanID(std::uint32_t layer, std::uint32_t object) : base_(layer, object) {}
    explicit PlanID(const BasePlanID& base) : base_(base) {}
    PlanID(std::uint32_t layer, std::uint32_t object, std::int32_t ordinal) : base_(layer, object), ordinal_(ordinal) {}
    PlanID(const BasePlanID& base, std::int32_t ordinal) : base_(base), ordinal_(ordinal) {}

    const BasePlanID& get_base() const { return base_; }
    std::int32_t get_ordinal() const { return ordinal_; }
    bool has_default_ordinal() const { return ordinal_ == no_ordinal; }

    bool operator==(const PlanID& other) const { return base_ == other.base_ && ordinal_ == other.ordinal_; }
    bool operator!=(const PlanID& other) const { return !(*this == other); }

private:
    BasePlanID base_;
    std::int32_t ordinal_ = no_ordinal;
};

inline std::uint32_t hash_value(const PlanID& id)
{
    std::uint32_t seed = 0;
    hash_combine_u32(seed, hash_value(id.get_base()));
    hash_combine_u32(seed, static_cast<std::uint32_t>(id.get_ordinal()));
    return seed;
}

// Hash functors for the standard containers.
struct BasePlanIDHash
{
    std::size_t operator()(const BasePlanID& id) const { return hash_value(id); }
};
struct PlanIDHash
{
    std::size_t operator()(const PlanID& id) const { return hash_value(id); }
};

} // namespace tmrender
} // namespace tme
