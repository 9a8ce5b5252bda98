#pragma once

#include "engine/io/IInterface.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <cstring>

namespace tme {
namespace tmrender {

// Reference-counted base of the vertex data streams (atomic count, held by intrusive pointer).
class SharedStream : public IInterface
{
};

// Vertices in one format. Format 0: two floats x, y per vertex (stride 8). Owns its data.
class SVertexStream : public SharedStream
{
public:
    ~SVertexStream() override { delete[] data_; }
    // Adopts `data` (allocated with new float[]) or, with `copy`, copies count x stride bytes.
    void assign(float* data, std::uint32_t count, std::uint32_t format, bool copy)
    {
        delete[] data_;
        format_ = format;
        count_ = count;
        stride_ = 8; // format 0, the only one the map data uses
        if (!copy) {
            data_ = data;
            return;
        }
        const std::size_t floats = std::size_t(count) * stride_ / sizeof(float);
        data_ = new float[floats];
        if (floats)
            std::memcpy(data_, data, floats * sizeof(float));
    }
    const float* data() const { return data_; }
    std::uint32_t count() const { return count_; }
    std::uint32_t format() const { return format_; }
    std::uint32_t stride() const { return stride_; }

private:
    float* data_ = nullptr;
    std::uint32_t count_ = 0;
    std::uint32_t format_ = 0;
    std::uint32_t stride_ = 0;
};

// Vectors of one element type (7: three floats per element). Owns its data.
class SVectorStream : public SharedStream
{
public:
    ~SVectorStream() override { delete[] data_; }
    void assign(float* data, std::uint32_t count, std::uint32_t type, bool copy)
    {
        delete[] data_;
        type_ = type;
        count_ = count;
        if (!copy) {
            data_ = data;
            return;
        }
        const std::size_t floats = std::size_t(count) * 3;
        data_ = new float[floats];
        if (floats)
            std::memcpy(data_, data, floats * sizeof(float));
    }
    const float* data() const { return data_; }
    std::uint32_t count() const { return count_; }
    std::uint32_t type() const { return type_; }

private:
    float* data_ = nullptr;
    std::uint32_t count_ = 0;
    std::uint32_t type_ = 0;
};

} // namespace tmrender
} // namespace tme
