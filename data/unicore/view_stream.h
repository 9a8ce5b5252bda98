#pragma once

#include "data/unicore/cursor_reader.h"
#include "data/unicore/file_view.h"

namespace unicore {

// A reading position holding its own copy of the view, so it may outlive the view it came
// from. One thread at a time.
template <class F>
class basic_view_stream : public cursor_reader<basic_view_stream<F>>
{
public:
    explicit basic_view_stream(const file_view<F>& view) : view_(view) {}

    std::size_t fetch(void* buffer, std::size_t n) const { return view_.read_at(this->pos_, buffer, n); }
    std::uint64_t available() const { return this->pos_ < view_.size() ? view_.size() - this->pos_ : 0; }

private:
    file_view<F> view_;
};

using view_stream = basic_view_stream<data_file>;

} // namespace unicore
