#pragma once

#include "engine/style/MapFolder.h"

#include <algorithm>

namespace Map {
namespace IO {

// A file over any source with size() and read_at(offset, buffer, count); copies of the source
// share its data. Position and seeking are the same for every source.
template <class T>
class FileImpl : public IFile
{
public:
    FileImpl(const T& source, const std::string& name, std::uint64_t folder)
        : source_(source), name_(name), folder_(folder)
    {
    }

    std::string name() const override { return name_; }
    std::uint32_t size() const override
    {
        const std::uint64_t size = source_.size();
        return size > 0xFFFFFFFFull ? 0xFFFFFFFFu : std::uint32_t(size);
    }
    std::uint32_t read(void* buffer, std::uint32_t count) override
    {
        const std::uint32_t total = size();
        if (position_ >= total || count == 0)
            return 0;
        const std::uint32_t wanted = std::min<std::uint32_t>(count, total - position_);
        const auto got = std::uint32_t(source_.read_at(position_, buffer, wanted));
        position_ += got;
        return got;
    }
    std::uint32_t seek(std::int32_t offset, int origin) override
    {
        const std::uint32_t before = position_;
        const std::uint32_t total = size();
        switch (origin) {
        case 0:
            if (offset >= 0 && std::uint32_t(offset) < total)
                position_ = std::uint32_t(offset);
            break;
        case 1: {
            const std::uint32_t target = position_ + std::uint32_t(offset);
            if (target < total)
                position_ = target;
            break;
        }
        case 2:
            if (offset <= 0 && std::uint64_t(-std::int64_t(offset)) <= total)
                position_ = std::uint32_t(std::int64_t(total) + offset);
            break;
        default:
            break;
        }
        return before;
    }
    std::uint32_t tell() const override { return position_; }
    std::uint64_t folder_id() const override { return folder_; }

private:
    T source_;
    std::string name_;
    std::uint64_t folder_;
    std::uint32_t position_ = 0;
};

} // namespace IO
} // namespace Map
