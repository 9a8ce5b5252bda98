#pragma once

#include "data/query/srv_field_separate_val_file.h"
#include "data/query/srv_fld_data_file_gen.h"

#include <cstdint>

namespace VortData {

class srv_idx_impl;

// A cursor over one index block: find(key) stands on the first value of the key's group,
// next() walks the rest, value() answers the current one. Rising keys inside one segment are
// found by reading on, without searching "xdir" again. A key that the index lacks, also one
// above its greatest key, makes find() answer false.
// Throws tstd::umsgexception "data corrupted" when a group's values overrun the group, and the
// read errors of the column readers for damaged data; the lookup is then fresh again.
// One thread at a time (copies share the read caches); must not outlive the index it reads.
class qit_index_lookup
{
public:
    explicit qit_index_lookup(const srv_idx_data_file_gen& index);
    explicit qit_index_lookup(const srv_idx_impl& index);

    bool find(std::uint32_t key);
    bool next();
    // Moves on within the key's group to the first value not below `value` (staying on the
    // current one when it is not); false, as next(), when the group ends first.
    bool next_not_below(std::uint32_t value);
    std::uint32_t value() const { return value_; }

private:
    // The separate-value reader over "xdir" and "data", opened up to its stream and row search.
    class reader : public srv_field_separate_val_file<unsigned int, srv_fld_data_file_gen::data_file>
    {
    public:
        explicit reader(const srv_idx_data_file_gen& index);
        field_data_stream& stream() { return stream_; }
        using srv_field_val_file_base::locate_row;
    };

    enum state { fresh = 0, group_done = 1, stopped_above = 2, in_group = 3 };

    bool can_resume(std::uint32_t key, bool& key_already_read);
    bool in_current_segment(std::uint32_t key);
    // The next group's key; false (and a fresh lookup) at the end of "data".
    bool read_key(std::uint32_t& key);
    void skip_within_data(std::uint64_t count);
    void skim_below(std::uint32_t value);

    reader reader_;
    const unsigned char* data_bytes_;   // the index's "data" in memory; null when read by positioned reads
    std::uint32_t current_key_ = 0;
    state state_ = fresh;
    std::uint64_t group_end_ = 0;
    std::uint32_t value_ = 0;
};

} // namespace VortData
