#include "engine/style/MapFolder.h"

#include "data/container/named_block_list.h"
#include "data/unicore/file_vector_shared.h"
#include "data/unicore/text.h"
#include "engine/style/FileImpl.h"

#include <boost/make_shared.hpp>

#include <atomic>
#include <climits>
#include <cstdlib>

#include <dirent.h>
#include <sys/stat.h>

namespace Map {
namespace IO {

namespace {

const std::string& file_not_found_prefix()
{
    static const std::string prefix = "File not found: ";
    return prefix;
}

const std::string& folder_not_found_prefix()
{
    static const std::string prefix = "Folder not found: ";
    return prefix;
}

std::string to_utf8(const std::wstring& text)
{
    return unicore::utf32_to_utf8(text.c_str());
}

// True when the name stays inside its folder: relative, and no step of it is "..".
bool stays_inside(const std::string& name)
{
    if (name.empty() || name[0] == '/')
        return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2)
            return false;
        start = end + 1;
    }
    return true;
}

bool ends_with(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

using DiskFile = unicore::file_read_std<unicore::ThreadModeSingle>;

class DiskFolder : public IFolder
{
public:
    explicit DiskFolder(const std::wstring& path) : id_(next_folder_id())
    {
        if (path.empty())
            throw FolderNotFoundException(path);
        const std::size_t last = path.find_last_not_of(L"/\\");
        const std::wstring stripped = last == std::wstring::npos ? std::wstring(L"/") : path.substr(0, last + 1);
        char resolved[PATH_MAX];
        if (::realpath(to_utf8(stripped).c_str(), resolved) == nullptr)
            throw FolderNotFoundException(path);
        struct stat status;
        if (::stat(resolved, &status) != 0 || !S_ISDIR(status.st_mode))
            throw FolderNotFoundException(path);
        path_ = resolved;
        path_ += '/';
    }

    boost::shared_ptr<IFile> open_file(const std::string& name) override
    {
        if (!stays_inside(name))
            throw FileNotFoundException(name);
        const std::wstring full = unicore::utf8_to_utf32(path_.c_str()) + unicore::utf8_to_utf32(name.c_str());
        try {
            const DiskFile file(full.c_str());
            return boost::make_shared<FileImpl<DiskFile>>(file, name, id_);
        } catch (const std::runtime_error&) {
            throw FileNotFoundException(name);
        }
    }

    std::vector<std::string> list_files(const std::string& extension) override
    {
        const std::string suffix = "." + extension;
        std::vector<std::string> names;
        DIR* directory = ::opendir(path_.c_str());
        if (directory == nullptr)
            return names;
        while (const dirent* entry = ::readdir(directory)) {
            const std::string name = entry->d_name;
            struct stat status;
            if (name.size() > suffix.size() && ends_with(name, suffix) &&
                ::stat((path_ + name).c_str(), &status) == 0 && S_ISREG(status.st_mode))
                names.push_back(name);
        }
        ::closedir(directory);
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path_; // canonical, UTF-8, ending in "/"
    std::uint64_t id_;
};

class BlockFolder : public IFolder
{
public:
    explicit BlockFolder(const unicore::data_view& block)
        : blocks_(boost::make_shared<VortData::named_block_list>(block)), id_(next_folder_id())
    {
    }

    boost::shared_ptr<IFile> open_file(const std::string& name) override
    {
        const VortData::named_block* block = nullptr;
        try {
            block = blocks_->find(name);
        } catch (const std::exception&) {
            block = nullptr;
        }
        if (block == nullptr)
            throw FileNotFoundException(name);
        return boost::make_shared<FileImpl<unicore::data_view>>(block->view, name, id_);
    }

    std::vector<std::string> list_files(const std::string& suffix) override
    {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < blocks_->size(); ++i) {
            if (ends_with(blocks_->at(i).name, suffix))
                names.push_back(blocks_->at(i).name);
        }
        return names;
    }

private:
    boost::shared_ptr<const VortData::named_block_list> blocks_;
    std::uint64_t id_;
};

} // namespace

FileNotFoundException::FileNotFoundException(const std::string& name)
    : std::runtime_error(file_not_found_prefix() + name)
{
}

FolderNotFoundException::FolderNotFoundException(const std::wstring& path)
    : std::runtime_error(folder_not_found_prefix() + to_utf8(path))
{
}

boost::shared_ptr<IFolder> create_disk_folder(const std::wstring& path)
{
    return boost::make_shared<DiskFolder>(path);
}

boost::shared_ptr<IFolder> create_block_folder(const unicore::data_view& block)
{
    return boost::make_shared<BlockFolder>(block);
}

boost::shared_ptr<IFile> create_memory_file(std::vector<char> bytes)
{
    using Memory = unicore::file_vector_shared<unicore::ThreadModeSingle>;
    return boost::make_shared<FileImpl<Memory>>(Memory(std::move(bytes)), std::string(), 0);
}

std::uint64_t next_folder_id()
{
    static std::atomic<std::uint64_t> counter{0}; // guarded: atomic
    return ++counter;
}

} // namespace IO
} // namespace Map
