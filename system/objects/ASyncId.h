#pragma once

#include "system/objects/ActiveObjectType.h"

#include <boost/any.hpp>

#include <cstdint>

namespace System {

// One item of a loader's queue. Copied by value. Two items are equal when type, id, the type
// of the payload (not its contents) and the marker are equal.
struct ASyncId
{
    ActiveObjectType type = 0;
    std::int32_t id = 0;
    boost::any payload;    // empty, an IActiveObjectPtr that already exists, or a subclass's record
    bool marker = false;   // control item, not an object

    // The end-of-list marker: type 0, id 0, empty payload, marker set.
    static const ASyncId EOL;

    ASyncId() = default;
    ASyncId(ActiveObjectType t, std::int32_t i, const boost::any& p = boost::any(), bool m = false)
        : type(t), id(i), payload(p), marker(m)
    {
    }

    bool operator==(const ASyncId& o) const
    {
        return type == o.type && id == o.id && payload.type() == o.payload.type() && marker == o.marker;
    }
    bool operator!=(const ASyncId& o) const { return !(*this == o); }
};

} // namespace System
