#pragma once

namespace Mine {

// A bookmark: an active object whose target (GetTarget) is the object it marks.
class IBookmark
{
public:
    virtual ~IBookmark() = default;
};

} // namespace Mine
