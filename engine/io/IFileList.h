#pragma once

#include "engine/io/IReferenceCounted.h"
#include "engine/io/tmString.h"

#include <cstdint>

namespace tme {
namespace tml {

// A sorted, searchable list of the files and directories in one place (an archive, a directory
// listing). Names use "/" as separator and compare without regard to ASCII case. An index at or
// beyond the count gives the empty name, size 0 and "not a directory". One thread at a time.
class IFileList : public virtual IReferenceCounted
{
public:
    virtual std::uint32_t getItemCount() const = 0;
    // The name without its directory part.
    virtual const string<char>& getItemName(std::uint32_t index) const = 0;
    virtual const string<char>& getItemFullName(std::uint32_t index) const = 0;
    virtual std::uint32_t getItemSize(std::uint32_t index) const = 0;
    virtual bool isItemDirectory(std::uint32_t index) const = 0;
    // Index of the item named `path` (a trailing "/" asks for a directory), or -1.
    virtual std::int32_t findItem(const string<char>& path, bool isDirectory = false) const = 0;
    // The path the list was made for, with "/" as separator.
    virtual const string<char>& getPath() const = 0;
};

} // namespace tml
} // namespace tme
