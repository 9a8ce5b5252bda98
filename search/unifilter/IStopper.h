#pragma once

namespace UniFilter {

// Asked by a filter while it walks its entities: true asks it to stop at once. Implementations
// are polled from the filtering thread while another thread may set them, so IsStopped must be
// safe to call concurrently with whatever makes it true.
class IStopper
{
public:
    virtual bool IsStopped() const = 0;
    virtual ~IStopper() = default;
};

} // namespace UniFilter
