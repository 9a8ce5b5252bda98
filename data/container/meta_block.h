#pragma once

#include "data/container/named_block_list.h"

#include <memory>
#include <string>

namespace VortData {

// The ".meta" text of one directory, read on the first text() call and kept. Not locked: its
// owner calls it from one thread. text() throws "Read beyond end of file (probably
// truncated)." when the block cannot be read whole, and tries again next time.
class meta_block
{
public:
    explicit meta_block(const named_block_list& list);
    const std::string& text();

private:
    std::unique_ptr<unicore::data_view> view_;   // null once read or when there is nothing to read
    std::string text_;
};

} // namespace VortData
