#include "data/query/qit_index_lookup.h"

#include "data/query/srv_idx_impl.h"
#include "data/tstd/umsgexception.h"

#include <algorithm>

namespace VortData {

qit_index_lookup::reader::reader(const srv_idx_data_file_gen& index)
    : srv_field_separate_val_file(srv_fld_data_file_gen::data_file{index.xdir(), index.data()}, 1)
{
}

qit_index_lookup::qit_index_lookup(const srv_idx_data_file_gen& index)
    : reader_(index), data_bytes_(index.data().bytes())
{
}

qit_index_lookup::qit_index_lookup(const srv_idx_impl& index) : qit_index_lookup(index.data_file()) {}

bool qit_index_lookup::in_current_segment(std::uint32_t key)
{
    field_data_stream& stream = reader_.stream();
    stream.segments().follow(stream.position());
    return stream.segments().in_current_entry(key);
}

bool qit_index_lookup::can_resume(std::uint32_t key, bool& key_already_read)
{
    key_already_read = false;
    switch (state_) {
    case stopped_above:
        key_already_read = current_key_ == key || (current_key_ < key && in_current_segment(key));
        return key_already_read;
    case in_group:
        if (current_key_ < key && reader_.stream().position() <= group_end_ && in_current_segment(key)) {
            skip_within_data(group_end_ - reader_.stream().position());
            return true;
        }
        return false;
    case group_done:
        return current_key_ < key && in_current_segment(key);
    default:
        return false;
    }
}

bool qit_index_lookup::find(std::uint32_t key)
{
    bool key_already_read = false;
    if (!can_resume(key, key_already_read)) {
        std::uint32_t first_key = 0;
        if (!reader_.locate_row(key, first_key))
            return false;
    }
    state_ = fresh;
    std::uint32_t c = current_key_;
    if (!key_already_read && !read_key(c))
        return false;
    field_data_stream& stream = reader_.stream();
    while (c <= key) {
        const std::uint32_t length = stream.read_uint();
        if (c == key) {
            current_key_ = c;
            state_ = in_group;
            group_end_ = std::uint64_t(stream.position()) + length;
            return next();
        }
        skip_within_data(length);
        if (!read_key(c))
            return false;
    }
    current_key_ = c;
    state_ = stopped_above;
    return false;
}

bool qit_index_lookup::next()
{
    if (state_ != in_group)
        return false;
    field_data_stream& stream = reader_.stream();
    if (stream.position() >= group_end_) {
        state_ = group_done;
        return false;
    }
    state_ = fresh;
    value_ = stream.read_uint();
    if (stream.position() > group_end_)
        throw tstd::umsgexception(L"data corrupted");
    state_ = in_group;
    return true;
}

bool qit_index_lookup::next_not_below(std::uint32_t value)
{
    if (value_ < value && state_ == in_group && data_bytes_ != nullptr)
        skim_below(value);
    while (value_ < value) {
        if (!next())
            return false;
    }
    return true;
}

// Decodes the group's one- to four-byte values straight from memory while they stay below
// `value`, as next() would read them; the group's end, the longer forms and every error are
// left to next().
void qit_index_lookup::skim_below(std::uint32_t value)
{
    field_data_stream& stream = reader_.stream();
    const std::uint32_t start = stream.position();
    const std::uint64_t end = std::min<std::uint64_t>(group_end_, stream.data_size());
    std::uint64_t pos = start;
    std::uint32_t current = value_;
    while (current < value && pos < end) {
        const unsigned char first = data_bytes_[pos];
        const std::uint32_t extra = first < 0x80 ? 0 : first < 0xC0 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
        if (extra == 4 || pos + 1 + extra > end)
            break;
        std::uint32_t decoded = first & (0x7F >> extra);
        for (std::uint32_t i = 1; i <= extra; ++i)
            decoded = decoded << 8 | data_bytes_[pos + i];
        pos += 1 + extra;
        current = decoded;
    }
    if (pos != start) {
        stream.skip(std::uint32_t(pos - start));
        value_ = current;
    }
}

bool qit_index_lookup::read_key(std::uint32_t& key)
{
    field_data_stream& stream = reader_.stream();
    if (stream.remaining() == 0) {
        state_ = fresh;
        return false;
    }
    key = stream.read_uint();
    return true;
}

void qit_index_lookup::skip_within_data(std::uint64_t count)
{
    field_data_stream& stream = reader_.stream();
    stream.skip(std::uint32_t(std::min<std::uint64_t>(count, stream.remaining())));
}

} // namespace VortData
