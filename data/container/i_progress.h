#pragma once

#include <cstdint>

namespace VortData {

// Progress and cancellation of a data-file check. Owned by the caller; never deleted through
// this interface.
class i_progress
{
public:
    virtual void set_range(std::uint64_t minimum, std::uint64_t maximum) = 0;
    virtual void set_position(std::uint64_t position) = 0;
    virtual bool is_cancelled() { return false; }

protected:
    ~i_progress() = default;
};

} // namespace VortData
