#pragma once

namespace System {

// The position of an object on the map. Active objects hand it out by shared pointer only;
// the map layers give it its content.
class SpatialObject
{
public:
    virtual ~SpatialObject() = default;
};

} // namespace System
