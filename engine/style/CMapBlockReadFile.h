#pragma once

#include "data/unicore/file_view.h"
#include "engine/io/IReadFile.h"

namespace tme {
namespace tml {

// A read file over one block of a city data file: position 0, size of the view. Holds the
// view (and with it the file) for its own life; reads take the file's lock.
class CMapBlockReadFile : public CReadFileBase
{
public:
    CMapBlockReadFile(const unicore::data_view& view, const std::string& name)
        : CReadFileBase(view.size(), name), view_(view)
    {
    }
    std::size_t read(void* buffer, std::size_t size) override
    {
        const std::size_t count = view_.read_at(static_cast<std::uint64_t>(pos_), buffer, Available(size));
        pos_ += static_cast<std::int64_t>(count);
        return count;
    }

private:
    unicore::data_view view_;
};

} // namespace tml
} // namespace tme
