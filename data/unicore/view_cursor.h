#pragma once

#include "data/unicore/cursor_reader.h"
#include "data/unicore/file_view.h"

namespace unicore {

// A reading position over a borrowed view, which must outlive the cursor. One thread at a time.
template <class F>
class basic_view_cursor : public cursor_reader<basic_view_cursor<F>>
{
public:
    explicit basic_view_cursor(const file_view<F>& view) : view_(&view) {}

    std::size_t fetch(void* buffer, std::size_t n) const { return view_->read_at(this->pos_, buffer, n); }
    std::uint64_t available() const { return this->pos_ < view_->size() ? view_->size() - this->pos_ : 0; }

private:
    const file_view<F>* view_;
};

using view_cursor = basic_view_cursor<data_file>;

} // namespace unicore
