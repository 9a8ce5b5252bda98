#pragma once

#include <boost/noncopyable.hpp>

#include <cstddef>

namespace Resources {

// A read-only run of bytes. `ConstData` is never null, also for zero bytes. Implementations
// are immutable after construction, so they may be read from any thread.
class IBinaryData : private boost::noncopyable
{
public:
    virtual ~IBinaryData() = default;
    virtual const char* Data() const = 0;
    virtual const char* ConstData() const = 0;
    virtual std::size_t Size() const = 0;
};

} // namespace Resources
