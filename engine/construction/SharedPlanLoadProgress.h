#pragma once

#include "engine/data/PlanID.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace tme {
namespace tmrender {

// How many parts of each (sublayer, plan) a block holds and how many of them are loaded.
// Shared by the indoor mapping section that fills it and the loading tasks.
class SharedPlanLoadProgress
{
public:
    struct Key
    {
        std::uint32_t sublayer;
        PlanID plan;
        bool operator==(const Key& other) const { return sublayer == other.sublayer && plan == other.plan; }
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& key) const
        {
            std::uint32_t seed = 0;
            hash_combine_u32(seed, key.sublayer);
            hash_combine_u32(seed, hash_value(key.plan));
            return seed;
        }
    };
    struct Counts
    {
        std::int32_t expected = 0;
        std::int32_t loaded = 0;
    };

    // Unlocked: only for the builder that owns the object before anyone else sees it.
    void add_expected_part(std::uint32_t sublayer, const PlanID& plan) { ++counts_[Key{sublayer, plan}].expected; }
    void add_loaded_part(std::uint32_t sublayer, const PlanID& plan)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++counts_[Key{sublayer, plan}].loaded;
    }
    void remove_loaded_part(std::uint32_t sublayer, const PlanID& plan)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        --counts_[Key{sublayer, plan}].loaded;
    }
    // True when nothing is expected for the key or all of it is loaded.
    bool is_complete(std::uint32_t sublayer, const PlanID& plan)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = counts_.find(Key{sublayer, plan});
        return it == counts_.end() || it->second.loaded == it->second.expected;
    }
    // The counts of a key (zero when it has none); for inspection.
    Counts counts(std::uint32_t sublayer, const PlanID& plan)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = counts_.find(Key{sublayer, plan});
        return it == counts_.end() ? Counts() : it->second;
    }

private:
    std::mutex mutex_;
    std::unordered_map<Key, Counts, KeyHash> counts_; // guarded by mutex_ after construction
};

} // namespace tmrender
} // namespace tme
