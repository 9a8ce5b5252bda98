#include "engine/style/MapSymbolReadFile.h"

#include <boost/make_shared.hpp>

#include <atomic>
#include <limits>
#include <string>

namespace tme {

namespace {

tml::path style_name(const Map::IO::IFile& file)
{
    static std::atomic<std::uint32_t> nameless{0}; // guarded: atomic
    const std::string name = file.name();
    std::string text = "GlobalStyle_";
    if (name.empty())
        text += std::to_string(++nameless);
    else
        text += std::to_string(file.folder_id()) + "/" + name;
    return tml::path(text.c_str(), static_cast<std::int32_t>(text.size()));
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool same_extension(const char* a, std::uint32_t aSize, const tml::path& b)
{
    if (aSize != b.size())
        return false;
    for (std::uint32_t i = 0; i < aSize; ++i) {
        if (lower(a[i]) != lower(b.c_str()[i]))
            return false;
    }
    return true;
}

} // namespace

MapSymbolReadFile::MapSymbolReadFile(const boost::shared_ptr<Map::IO::IFile>& file)
    : shared_(boost::make_shared<Shared>()), name_(style_name(*file))
{
    shared_->file = file;
}

MapSymbolReadFile::MapSymbolReadFile(const boost::shared_ptr<Shared>& shared, const tml::path& name,
                                     std::int32_t position)
    : shared_(shared), name_(name), position_(position)
{
}

std::int32_t MapSymbolReadFile::read(void* buffer, std::int32_t sizeToRead)
{
    if (sizeToRead <= 0)
        return 0;
    std::lock_guard<std::mutex> lock(shared_->mutex);
    Map::IO::IFile& file = *shared_->file;
    if (std::uint32_t(position_) >= file.size())
        return 0;
    file.seek(position_, 0);
    const std::uint32_t got = file.read(buffer, std::uint32_t(sizeToRead));
    position_ += static_cast<std::int32_t>(got);
    return static_cast<std::int32_t>(got);
}

bool MapSymbolReadFile::seek(std::int32_t finalPos, bool relativeMovement)
{
    const std::int64_t target = relativeMovement ? std::int64_t(position_) + finalPos : std::int64_t(finalPos);
    if (target < 0 || target > getSize())
        return false;
    position_ = static_cast<std::int32_t>(target);
    return true;
}

std::int32_t MapSymbolReadFile::getSize() const
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    const std::uint32_t size = shared_->file->size();
    return size > std::uint32_t(std::numeric_limits<std::int32_t>::max()) ? std::numeric_limits<std::int32_t>::max()
                                                                          : std::int32_t(size);
}

tml::IReadFile* MapSymbolReadFile::duplicate() const
{
    return new MapSymbolReadFile(shared_, name_, position_);
}

int extensionMatch(const tml::path& name, const tml::path& first, const tml::path& second, const tml::path& third)
{
    const char* text = name.c_str();
    std::int64_t dot = -1;
    for (std::uint32_t i = 0; i < name.size(); ++i) {
        if (text[i] == '.')
            dot = i;
    }
    if (dot < 0)
        return 0;
    const char* extension = text + dot + 1;
    const auto size = std::uint32_t(name.size() - std::uint32_t(dot) - 1);
    if (same_extension(extension, size, first))
        return 1;
    if (same_extension(extension, size, second))
        return 2;
    if (same_extension(extension, size, third))
        return 3;
    return 0;
}

} // namespace tme
