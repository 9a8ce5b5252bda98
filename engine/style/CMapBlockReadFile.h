#pragma once

#include "data/unicore/file_view.h"
#include "engine/io/IReadFile.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tme {
namespace tml {

// A read file over one block of a city data file: position 0, size of the view. Holds the
// view (and with it the file) for its own life; reads take the file's lock. The position is
// the file's own: one thread at a time, others take a duplicate().
class CMapBlockReadFile : public IReadFile
{
public:
    // A file with one reference for the caller; null for a block beyond the 32-bit positions
    // of the engine's files.
    static IReadFile* open(const unicore::data_view& view, const path& name)
    {
        if (view.size() > std::uint32_t(std::numeric_limits<std::int32_t>::max()))
            return nullptr;
        return new CMapBlockReadFile(view, name);
    }

    std::int32_t read(void* buffer, std::int32_t sizeToRead) override
    {
        if (sizeToRead <= 0)
            return 0;
        const auto count = static_cast<std::int32_t>(
            view_.read_at(static_cast<std::uint64_t>(position_), buffer, static_cast<std::size_t>(sizeToRead)));
        position_ += count;
        return count;
    }
    // Moves to the target clamped into [0, size]; always true.
    bool seek(std::int32_t finalPos, bool relativeMovement = false) override
    {
        const std::int64_t target = relativeMovement ? std::int64_t(position_) + finalPos : std::int64_t(finalPos);
        position_ = static_cast<std::int32_t>(std::max<std::int64_t>(0, std::min<std::int64_t>(target, getSize())));
        return true;
    }
    std::int32_t getSize() const override { return static_cast<std::int32_t>(view_.size()); }
    std::int32_t getPosition() const override { return position_; }
    const path& getFileName() const override { return name_; }
    IReadFile* duplicate() const override
    {
        auto* copy = new CMapBlockReadFile(view_, name_);
        copy->position_ = position_;
        return copy;
    }

private:
    CMapBlockReadFile(const unicore::data_view& view, const path& name) : view_(view), name_(name) {}

    unicore::data_view view_;
    path name_;
    std::int32_t position_ = 0;
};

} // namespace tml
} // namespace tme
