#pragma once

#include "engine/render/SharedStream.h"

#include <cstdint>

namespace tme {
namespace tmrender {

// Vectors of one element type (7: three floats per element), counted like every stream.
class SVectorStream : public SharedStream
{
public:
    ~SVectorStream() override { delete[] data; }
    // Adopts `vectors` (from new float[]) or, with `copy`, copies them.
    void assign(float* vectors, std::uint32_t count, std::uint32_t type, bool copy)
    {
        delete[] data;
        elementType = type;
        elementCount = count;
        if (!copy) {
            data = vectors;
            return;
        }
        data = new float[std::size_t(count) * 3];
        for (std::size_t i = 0; i < std::size_t(count) * 3; ++i)
            data[i] = vectors[i];
    }

    float* data = nullptr;
    std::uint32_t elementCount = 0;
    std::uint32_t elementType = 0;
};

// Holds one reference on a stream (grab on set, drop on reset and destruction).
template <typename T>
class StreamRef
{
public:
    StreamRef() = default;
    explicit StreamRef(T* stream) { reset(stream); }
    StreamRef(const StreamRef& other) { reset(other.stream_); }
    StreamRef& operator=(const StreamRef& other)
    {
        reset(other.stream_);
        return *this;
    }
    ~StreamRef() { reset(nullptr); }
    void reset(T* stream)
    {
        if (stream)
            stream->grab();
        if (stream_)
            stream_->drop();
        stream_ = stream;
    }
    T* get() const { return stream_; }
    T* operator->() const { return stream_; }
    explicit operator bool() const { return stream_ != nullptr; }

private:
    T* stream_ = nullptr;
};

} // namespace tmrender
} // namespace tme
