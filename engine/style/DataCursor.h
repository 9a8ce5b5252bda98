#pragma once

#include <boost/shared_ptr.hpp>

#include <iterator>

namespace unicore {

// A forward cursor over items of type T; `current` gives R. Owned through shared pointers and
// keeps alive what it walks. One thread at a time.
template <class T, class R>
class IDataCursor
{
public:
    virtual ~IDataCursor() = default;
    // True while the cursor stands on an item.
    virtual bool is_valid() const = 0;
    // The item under the cursor; only while is_valid().
    virtual R current() = 0;
    // Moves on; true when the cursor then stands on an item.
    virtual bool next() = 0;
    // An independent cursor on the same item.
    virtual boost::shared_ptr<IDataCursor> clone() const = 0;
    // True when `other` is a cursor of the same class on the same item.
    virtual bool equals(const IDataCursor* other) const = 0;
};

// A forward iterator over a cursor. Copies share the cursor until one of them moves; an empty
// cursor is the end.
template <class T, class R>
class data_cursor_iterator
{
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = typename std::remove_cv<typename std::remove_reference<T>::type>::type;
    using difference_type = std::ptrdiff_t;
    using pointer = const value_type*;
    using reference = R;

    data_cursor_iterator() = default;
    explicit data_cursor_iterator(boost::shared_ptr<IDataCursor<T, R>> cursor) : cursor_(std::move(cursor))
    {
        if (cursor_ && !cursor_->is_valid())
            cursor_.reset();
    }

    R operator*() const { return cursor_->current(); }
    data_cursor_iterator& operator++()
    {
        if (cursor_.use_count() != 1)
            cursor_ = cursor_->clone();
        if (!cursor_->next())
            cursor_.reset();
        return *this;
    }
    bool operator==(const data_cursor_iterator& other) const
    {
        if (cursor_ == other.cursor_)
            return true;
        return cursor_ && other.cursor_ && cursor_->equals(other.cursor_.get());
    }
    bool operator!=(const data_cursor_iterator& other) const { return !(*this == other); }

private:
    boost::shared_ptr<IDataCursor<T, R>> cursor_;
};

} // namespace unicore
