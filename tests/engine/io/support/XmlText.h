#pragma once

#include "engine/io/CMemoryFile.h"
#include "engine/io/IXMLReader.h"

#include <string>

namespace iotest {

// The bytes of `text` (code points) in one of the reader's six formats, with its byte-order
// mark (none for Ascii, whose characters are written as UTF-8 bytes).
std::string EncodeText(const std::u32string& text, tme::tml::XmlTextFormat format);

// A read-only memory file over `bytes`, which must outlive it; the caller owns its reference.
tme::tml::IReadFile* MemoryFile(const std::string& bytes, const char* name = "test.xml");

// Releases a reference-counted object when the scope ends.
template <typename T>
struct Released
{
    T* object;
    ~Released()
    {
        if (object)
            object->releaseReference();
    }
    T* operator->() const { return object; }
    T* get() const { return object; }
};

} // namespace iotest
