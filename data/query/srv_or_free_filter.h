#pragma once

#include <boost/ptr_container/ptr_vector.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <utility>

namespace VortData {

// Free filter: the union of several free filters. Every child is sought for every row; the
// distance is the smallest of the successful children's. No child: no row is accepted.
// Copies share the child list. One thread.
class srv_or_free_filter
{
public:
    // A child: a free filter seen through seek and distance; `result` is its last seek's.
    class i_ff
    {
    public:
        virtual ~i_ff() = default;
        virtual bool seek(std::uint32_t row) = 0;
        virtual int distance() = 0;

        bool result = false;
    };

    template <class F>
    class ff : public i_ff
    {
    public:
        explicit ff(F filter) : filter_(std::move(filter)) {}
        bool seek(std::uint32_t row) override { return filter_.seek(row); }
        int distance() override { return filter_.distance(); }

    private:
        F filter_;
    };

    srv_or_free_filter();

    // Appends a child made from `filter`.
    template <class F>
    void add(F filter)
    {
        children_->push_back(new ff<F>(std::move(filter)));
    }
    boost::ptr_vector<i_ff>& children() { return *children_; }

    bool seek(std::uint32_t row);
    int distance() const;
    std::uint32_t sought_row() const { return current_; }

private:
    boost::shared_ptr<boost::ptr_vector<i_ff>> children_;
    std::uint32_t current_ = 0;   // 0 when the last seek failed
};

} // namespace VortData
