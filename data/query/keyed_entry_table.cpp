#include "data/query/keyed_entry_table.h"

#include "data/query/read_errors.h"
#include "data/tstd/umsgexception.h"

#include <memory>
#include <vector>

namespace VortData {

namespace {

std::uint32_t read_key(const byte_view& view, std::uint32_t offset)
{
    unsigned char bytes[4];
    if (view.read_at(offset, bytes, 4) != 4)
        throw_read_beyond_end();
    return read_le32(bytes);
}

} // namespace

keyed_entry_table::keyed_entry_table(const byte_view& view, std::uint32_t entry_size)
    : view_(view), entry_size_(entry_size), last_offset_(0)
{
    if (entry_size < 4 || view.size() == 0 || view.size() % entry_size != 0)
        throw tstd::umsgexception(L"invalid directory size");
    last_offset_ = view.size() - entry_size;
    first_key_ = read_key(view_, 0);
    last_key_ = read_key(view_, last_offset_);
    if (last_key_ > first_key_)
        offset_per_key_ = double(last_offset_) / double(last_key_ - first_key_);
    if (view_.bytes() == nullptr) {
        auto held = std::make_shared<std::vector<unsigned char>>(view_.size());
        if (view_.read_at(0, held->data(), view_.size()) == view_.size())
            view_ = byte_view::of_bytes(std::move(held));
    }
}

} // namespace VortData
