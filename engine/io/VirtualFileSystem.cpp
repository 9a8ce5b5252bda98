#include "engine/io/VirtualFileSystem.h"

#include "engine/io/CLimitReadFile.h"
#include "engine/io/IReadFile.h"

#include "data/unicore/prefix_uint.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace tme {
namespace tml {

struct SVirtualFileEntry
{
    std::uint32_t offset;
    std::uint32_t size;
    std::string name; // as stored
};

namespace {

const char* const kTruncated = "Read beyond end of file (probably truncated).";

// Letters folded to lower case and "\" turned into "/": the form both sides compare in.
std::string Folded(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        else if (c == '\\')
            c = '/';
    }
    return text;
}

// A prefix-length integer from memory at `cursor`, which moves past it.
std::uint32_t ReadPrefixUint(const std::vector<unsigned char>& bytes, std::size_t& cursor)
{
    if (cursor >= bytes.size())
        throw std::runtime_error(kTruncated);
    const std::size_t extra = unicore::prefix_uint_extra_bytes(bytes[cursor]);
    if (bytes.size() - cursor < 1 + extra)
        throw std::runtime_error(kTruncated);
    const std::uint32_t value = unicore::decode_prefix_uint(&bytes[cursor], 1 + extra);
    cursor += 1 + extra;
    return value;
}

// Reads `count` bytes at `position`; a short read throws.
void ReadAt(IReadFile* source, std::int64_t position, unsigned char* buffer, std::int32_t count)
{
    if (position > source->getSize() || !source->seek(std::int32_t(position)) ||
        source->read(buffer, count) != count)
        throw std::runtime_error(kTruncated);
}

} // namespace

struct VirtualFileSystem::Impl
{
    IReadFile* source = nullptr;
    std::vector<SVirtualFileEntry> entries;   // sorted by name in byte order
    std::unordered_map<std::string, std::size_t> firstByFoldedName;

    void ReadDirectory();
};

void VirtualFileSystem::Impl::ReadDirectory()
{
    const std::int64_t sourceSize = source->getSize();
    unsigned char head[9] = {};
    ReadAt(source, 0, head, 1);
    const std::size_t extra = unicore::prefix_uint_extra_bytes(head[0]);
    if (extra)
        ReadAt(source, 1, head + 1, std::int32_t(extra));
    const std::uint32_t directorySize = unicore::decode_prefix_uint(head, 1 + extra);
    const std::int64_t directoryStart = std::int64_t(1 + extra);
    if (directorySize == 0)
        return;
    // The directory must lie inside the source before anything is allocated for it.
    if (directoryStart + std::int64_t(directorySize) > sourceSize)
        throw std::runtime_error(kTruncated);

    std::vector<unsigned char> directory(directorySize, 0);
    source->seek(std::int32_t(directoryStart));
    source->read(directory.data(), std::int32_t(directorySize));

    std::int64_t offset = directoryStart + directorySize;
    std::size_t cursor = 0;
    do {
        const std::uint32_t nameLength = ReadPrefixUint(directory, cursor);
        if (directory.size() - cursor < nameLength)
            throw std::runtime_error(kTruncated);
        std::string name(reinterpret_cast<const char*>(&directory[cursor]), nameLength);
        cursor += nameLength;
        const std::uint32_t size = ReadPrefixUint(directory, cursor);
        // Every packed file lies inside the source: offsets and windows stay in range.
        if (offset + std::int64_t(size) > sourceSize)
            throw std::runtime_error(kTruncated);
        entries.push_back({std::uint32_t(offset), size, std::move(name)});
        offset += size;
    } while (cursor < directory.size());

    std::sort(entries.begin(), entries.end(),
              [](const SVirtualFileEntry& a, const SVirtualFileEntry& b) { return a.name < b.name; });
    for (std::size_t i = 0; i < entries.size(); ++i)
        firstByFoldedName.emplace(Folded(entries[i].name), i);
}

VirtualFileSystem::VirtualFileSystem(IReadFile* source) : impl_(new Impl)
{
    impl_->source = source;
    source->addReference();
    try {
        impl_->ReadDirectory();
    } catch (...) {
        source->releaseReference();
        // The count is the creator's until construction ends; nobody else holds this object.
        throw;
    }
}

VirtualFileSystem::~VirtualFileSystem()
{
    impl_->source->releaseReference();
}

std::string VirtualFileSystem::normalise(const char* path)
{
    const char* p = path ? path : "";
    while (*p == '.' || *p == '/' || *p == '\\')
        ++p;
    const std::string text = Folded(p);

    std::vector<std::string> components;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t slash = text.find('/', begin);
        const std::string component = text.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
        if (component == "..") {
            if (components.empty())
                components.push_back(component);
            else
                components.pop_back();
        } else if (component != ".") {
            components.push_back(component);
        }
        if (slash == std::string::npos)
            break;
        begin = slash + 1;
    }
    std::string joined;
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i)
            joined += '/';
        joined += components[i];
    }
    return joined;
}

IReadFile* VirtualFileSystem::openReadFile(const string<char>& path)
{
    const auto found = impl_->firstByFoldedName.find(normalise(path.c_str()));
    if (found == impl_->firstByFoldedName.end())
        return nullptr;
    const SVirtualFileEntry& entry = impl_->entries[found->second];
    return new CLimitReadFile(impl_->source, std::int32_t(entry.offset), std::int32_t(entry.size), path);
}

} // namespace tml
} // namespace tme
