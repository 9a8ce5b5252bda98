#pragma once

#include "engine/io/IFileList.h"
#include "engine/io/tmArray.h"

namespace tme {
namespace tml {

// One item of a file list.
struct SFileListEntry
{
    string<char> name;     // without the directory part
    string<char> fullName; // as added, normalised
    std::uint32_t size = 0;
    std::uint32_t id = 0;  // the adder's own number (an archive's entry index)
    bool isDirectory = false;
};

// The file list: fill it with addItem, then sort() once; findItem is a binary search after the
// sort and a linear scan before it. `ignoreCase` folds stored and searched names to lower case,
// `ignorePaths` drops their directory parts. Reference count 1 at construction, the creator's.
class CFileList : public IFileList
{
public:
    CFileList(const string<char>& path, bool ignoreCase, bool ignorePaths);

    std::uint32_t getItemCount() const override;
    const string<char>& getItemName(std::uint32_t index) const override;
    const string<char>& getItemFullName(std::uint32_t index) const override;
    std::uint32_t getItemSize(std::uint32_t index) const override;
    bool isItemDirectory(std::uint32_t index) const override;
    std::int32_t findItem(const string<char>& path, bool isDirectory = false) const override;
    const string<char>& getPath() const override;

    // Adds an item (a trailing "/" makes it a directory); answers its index. Marks the list
    // unsorted.
    virtual std::uint32_t addItem(const string<char>& fullPath, std::uint32_t size, bool isDirectory,
                                  std::uint32_t id);
    void sort();

    // The adder's id of an item (0 at or beyond the count).
    std::uint32_t getItemId(std::uint32_t index) const;

private:
    string<char> Normalised(const string<char>& path, bool& isDirectory) const;

    bool ignorePaths_;
    bool ignoreCase_;
    string<char> path_;
    tmArray<SFileListEntry> files_;
};

} // namespace tml
} // namespace tme
