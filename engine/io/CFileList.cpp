#include "engine/io/CFileList.h"

namespace tme {
namespace tml {

namespace {

char Fold(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

string<char> WithForwardSlashes(const string<char>& text)
{
    string<char> copy(text);
    for (std::uint32_t i = 0; i < copy.size(); ++i)
        if (copy[i] == '\\')
            copy[i] = '/';
    return copy;
}

void FoldCase(string<char>& text)
{
    for (std::uint32_t i = 0; i < text.size(); ++i)
        text[i] = Fold(text[i]);
}

// Drops a trailing "/"; true when there was one.
bool DropTrailingSlash(string<char>& text)
{
    if (text.size() == 0 || text[text.size() - 1] != '/')
        return false;
    text = text.subString(0, std::int32_t(text.size()) - 1);
    return true;
}

// The part after the last separator; the whole text when there is none or when the only one is
// the first character.
string<char> NamePart(const string<char>& text)
{
    const std::int32_t slash = std::max(text.findLast('/'), text.findLast('\\'));
    if (slash <= 0)
        return text;
    return text.subString(slash + 1, std::int32_t(text.size()) - slash - 1);
}

// Directories first; then the full names byte by byte with ASCII letters folded; a name that
// ends where the other goes on comes first.
bool Before(const SFileListEntry& a, const SFileListEntry& b)
{
    if (a.isDirectory != b.isDirectory)
        return a.isDirectory;
    const char* x = a.fullName.c_str();
    const char* y = b.fullName.c_str();
    for (;; ++x, ++y) {
        const unsigned char cx = static_cast<unsigned char>(Fold(*x));
        const unsigned char cy = static_cast<unsigned char>(Fold(*y));
        if (cx != cy)
            return cx < cy;
        if (cx == 0)
            return false;
    }
}

bool EqualIgnoringCase(const string<char>& a, const string<char>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::uint32_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i]))
            return false;
    return true;
}

const string<char>& EmptyName()
{
    static const string<char> empty;
    return empty;
}

} // namespace

CFileList::CFileList(const string<char>& path, bool ignoreCase, bool ignorePaths)
    : ignorePaths_(ignorePaths), ignoreCase_(ignoreCase), path_(WithForwardSlashes(path))
{
}

std::uint32_t CFileList::getItemCount() const
{
    return files_.size();
}

const string<char>& CFileList::getItemName(std::uint32_t index) const
{
    return index < files_.size() ? files_[index].name : EmptyName();
}

const string<char>& CFileList::getItemFullName(std::uint32_t index) const
{
    return index < files_.size() ? files_[index].fullName : EmptyName();
}

std::uint32_t CFileList::getItemSize(std::uint32_t index) const
{
    return index < files_.size() ? files_[index].size : 0;
}

bool CFileList::isItemDirectory(std::uint32_t index) const
{
    return index < files_.size() && files_[index].isDirectory;
}

std::uint32_t CFileList::getItemId(std::uint32_t index) const
{
    return index < files_.size() ? files_[index].id : 0;
}

const string<char>& CFileList::getPath() const
{
    return path_;
}

// The stored form of a name: "/" separators, no trailing "/" (which makes it a directory),
// folded with `ignoreCase`.
string<char> CFileList::Normalised(const string<char>& path, bool& isDirectory) const
{
    string<char> name = WithForwardSlashes(path);
    if (DropTrailingSlash(name))
        isDirectory = true;
    if (ignoreCase_)
        FoldCase(name);
    return name;
}

std::uint32_t CFileList::addItem(const string<char>& fullPath, std::uint32_t size, bool isDirectory,
                                 std::uint32_t id)
{
    SFileListEntry entry;
    entry.fullName = Normalised(fullPath, isDirectory);
    entry.name = NamePart(entry.fullName);
    if (ignorePaths_)
        entry.fullName = entry.name;
    entry.size = size;
    entry.id = id;
    entry.isDirectory = isDirectory;
    files_.append(entry);
    return files_.size() - 1;
}

void CFileList::sort()
{
    files_.sort(Before);
}

std::int32_t CFileList::findItem(const string<char>& path, bool isDirectory) const
{
    SFileListEntry key;
    key.fullName = Normalised(path, isDirectory);
    if (ignorePaths_)
        key.fullName = NamePart(key.fullName);
    key.isDirectory = isDirectory;

    if (files_.empty())
        return -1;
    if (files_.isSorted())
        return files_.binarySearch(key, Before);
    for (std::uint32_t i = 0; i < files_.size(); ++i)
        if (files_[i].isDirectory == isDirectory && EqualIgnoringCase(files_[i].fullName, key.fullName))
            return std::int32_t(i);
    return -1;
}

} // namespace tml
} // namespace tme
