#pragma once

#include "engine/io/IInterface.h"

namespace tme {
namespace tmrender {

// An object of the renderer that belongs to GL: counted through tme::IInterface (from 0; the
// caller's intrusive pointer takes the first reference), released on the GL thread.
class IRenderObject : public IInterface
{
};

// A render object whose data can be replaced: `size` bytes of `data`, with a usage hint that
// the GL road accepts and ignores.
class IRenderBufferObject : public IRenderObject
{
public:
    virtual void setData(const void* data, unsigned size, int hint) = 0;
};

} // namespace tmrender
} // namespace tme
