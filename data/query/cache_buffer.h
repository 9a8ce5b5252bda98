#pragma once

#include "data/query/byte_view.h"
#include "data/query/read_errors.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace VortData {

// One window of a byte view held in memory. Shared by a reader and its copies through a
// shared_ptr; used by one thread at a time. The window never extends past the view, so the
// buffer is never larger than the view it caches. A view whose bytes are already in memory
// (a mapped file) is read in place and never copied into the window.
template <class SizeT>
class cache_buffer
{
public:
    // Copies `count` bytes at `offset` of `view` into `out`. On a miss `rule(offset, end)`
    // proposes the new window [start, end), which is widened to cover the request. Throws
    // "Read beyond end of file (probably truncated)." when the request cannot be filled.
    template <class Rule>
    void read(const byte_view& view, SizeT offset, void* out, SizeT count, Rule&& rule)
    {
        if (count == 0)
            return;
        const std::uint64_t end = std::uint64_t(offset) + count;
        if (const unsigned char* bytes = view.bytes()) {
            if (end > view.size())
                throw_read_beyond_end();
            std::memcpy(out, bytes + offset, count);
            return;
        }
        if (offset < start_ || end > end_) {
            if (end > view.size())
                throw_read_beyond_end();
            const std::pair<SizeT, SizeT> proposed = rule(offset, SizeT(end));
            const SizeT ws = std::min(proposed.first, offset);
            const SizeT we = SizeT(std::min<std::uint64_t>(std::max<std::uint64_t>(proposed.second, end), view.size()));
            refill(view, ws, we);
            if (offset < start_ || end > end_)
                throw_read_beyond_end();
        }
        std::memcpy(out, buffer_.get() + (offset - start_), count);
    }

    // The bytes [offset, offset + count) of `view` when they are in memory (in the view's own
    // bytes or in the window), else null; valid until the next read.
    const unsigned char* window_bytes(const byte_view& view, SizeT offset, SizeT count) const
    {
        if (const unsigned char* bytes = view.bytes())
            return std::uint64_t(offset) + count <= view.size() ? bytes + offset : nullptr;
        if (offset < start_ || std::uint64_t(offset) + count > end_)
            return nullptr;
        return buffer_.get() + (offset - start_);
    }

    SizeT window_start() const { return start_; }
    SizeT window_end() const { return end_; }
    SizeT capacity() const { return capacity_; }

private:
    // Loads [ws, we), keeping and moving (never re-reading) the bytes the old window shares.
    void refill(const byte_view& view, SizeT ws, SizeT we)
    {
        const SizeT size = we - ws;
        if (capacity_ < size) {
            std::unique_ptr<unsigned char[]> fresh(new unsigned char[size]);
            const SizeT os = std::max(ws, start_), oe = std::min(we, end_);
            if (os < oe)
                std::memcpy(fresh.get() + (os - ws), buffer_.get() + (os - start_), oe - os);
            buffer_ = std::move(fresh);
            capacity_ = size;
            fill_around(view, ws, we, os, oe);
            return;
        }
        if (ws >= start_ && ws < end_ && std::uint64_t(capacity_) >= std::uint64_t(we) - start_)
            ws = start_;
        const SizeT os = std::max(ws, start_), oe = std::min(we, end_);
        if (os < oe && os - ws != os - start_)
            std::memmove(buffer_.get() + (os - ws), buffer_.get() + (os - start_), oe - os);
        fill_around(view, ws, we, os, oe);
    }

    // Reads what [ws, we) lacks around the kept range [os, oe) and sets the window to the
    // contiguous bytes actually filled from ws on.
    void fill_around(const byte_view& view, SizeT ws, SizeT we, SizeT os, SizeT oe)
    {
        unsigned char* base = buffer_.get();
        if (os >= oe) {
            start_ = ws;
            end_ = ws + view.read_at(ws, base, we - ws);
            return;
        }
        start_ = ws;
        if (os > ws) {
            const SizeT got = view.read_at(ws, base, os - ws);
            if (got < os - ws) {
                end_ = ws + got;
                return;
            }
        }
        end_ = oe;
        if (we > oe)
            end_ = oe + view.read_at(oe, base + (oe - ws), we - oe);
    }

    std::unique_ptr<unsigned char[]> buffer_;
    SizeT capacity_ = 0;
    SizeT start_ = 0;
    SizeT end_ = 0;
};

// The window for a reader of `view`: a fresh one for a view read by positioned reads. A view
// whose bytes are all in memory never fills a window, so one shared window that is never
// written serves every reader of such views on every thread; its pointer holds no reference
// count, so copying a reader costs nothing for it.
template <class SizeT>
std::shared_ptr<cache_buffer<SizeT>> window_for(const byte_view& view)
{
    if (view.bytes() == nullptr)
        return std::make_shared<cache_buffer<SizeT>>();
    static cache_buffer<SizeT> in_memory;
    return std::shared_ptr<cache_buffer<SizeT>>(std::shared_ptr<void>(), &in_memory);
}

} // namespace VortData
