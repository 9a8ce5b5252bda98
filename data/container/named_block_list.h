#pragma once

#include "data/container/named_block.h"

#include <memory>
#include <string>
#include <vector>

namespace VortData {

// A block directory read into memory, sorted by name (byte-wise). Built once, never changed:
// any thread may search it. Construction reads the directory at the start of a view and throws
// std::runtime_error ("invalid file view bounds", "Read beyond end of file (probably
// truncated).", the integer errors) when it does not fit; nothing is kept then.
class named_block_list
{
public:
    explicit named_block_list(const unicore::data_view& view);
    named_block_list(const named_block_list&) = delete;
    named_block_list& operator=(const named_block_list&) = delete;

    // The block of exactly that name, or null.
    const named_block* find(const std::string& name) const;
    // The block of that name; absent: std::runtime_error "unavailable part requested: " + name.
    const named_block& get(const std::string& name) const;

    std::size_t size() const { return blocks_.size(); }
    const named_block& at(std::size_t index) const { return *blocks_[index]; }

private:
    std::vector<std::unique_ptr<named_block>> blocks_;
};

// The message of a missing mandatory part.
std::string unavailable_part_message(const std::string& name);

} // namespace VortData
