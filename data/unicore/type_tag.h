#pragma once

namespace unicore {

// One byte per type T whose address is T's key in maps keyed by type; its value is never read.
template <class T>
struct type_tag
{
    static const char tag;
};

template <class T>
const char type_tag<T>::tag = 0;

} // namespace unicore
