#include "data/container/meta_block.h"

#include <stdexcept>

namespace VortData {

meta_block::meta_block(const named_block_list& list)
{
    const named_block* block = list.find(".meta");
    if (block != nullptr && block->view.size() != 0) {
        view_.reset(new unicore::data_view(block->view));
    }
}

const std::string& meta_block::text()
{
    if (view_) {
        std::string bytes(view_->size(), '\0');
        if (view_->read_at(0, &bytes[0], bytes.size()) != bytes.size()) {
            throw std::runtime_error(unicore::kReadBeyondEnd);
        }
        text_.swap(bytes);
        view_.reset();
    }
    return text_;
}

} // namespace VortData
