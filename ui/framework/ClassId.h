#pragma once

#include <cstdint>
#include <string>

// The graphics item of an active object; the factories key their items by class id.
class IGraphicsActiveObject
{
public:
    // The class id of a kind of graphics item: a text unique per type within one run.
    struct SClassId
    {
        std::string text;
    };
    virtual ~IGraphicsActiveObject() = default;
};

// The class id of T, made on the first call (thread-safe) and kept to the end. Its text is
// "ClassId(" + the object's own full address in decimal + ")": it differs between runs, so nothing
// may store it.
template <class T>
const IGraphicsActiveObject::SClassId& ClassIdOf()
{
    static const IGraphicsActiveObject::SClassId id{"ClassId(" + std::to_string(reinterpret_cast<std::uintptr_t>(&id))
                                                    + ")"};
    return id;
}
