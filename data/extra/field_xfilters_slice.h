#pragma once

#include "data/extra/field_xfilters_metadata.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <vector>

// Result-filter slices: sets of 16-bit filter codes, combined and matched by linear merges.
// Everything here is immutable once built and may be shared between threads; slices are only
// combined and matched with slices of the same factory.
namespace VortData {
namespace Extra {

// Numbers every filter of a description: a code's high bits (category_mask_) name a slot, its
// low bits (filter_mask_) the filter's place in an "any" category. Construction throws
// unicore::exception "Too many filters in one category" or "Too many categories".
class field_xfilters_slice_index
{
public:
    explicit field_xfilters_slice_index(const boost::shared_ptr<field_xfilters_metadata>& meta);

    // Throws unicore::exception "Invalid tag" (null, or fewer than two characters) or
    // "Unknown tag". Only the first two characters are read.
    unsigned short tag_code(const char* tag) const;
    // The attribute of a code this index issued; an empty pointer for any other code.
    boost::shared_ptr<field_xfilters_meta_attribute> attribute_by_code(unsigned short code) const;

    unsigned short category_mask() const { return category_mask_; }
    unsigned short filter_mask() const { return filter_mask_; }

private:
    struct tag_less
    {
        bool operator()(const char* a, const char* b) const;
    };

    void add(const boost::shared_ptr<field_xfilters_meta_attribute>& attribute, unsigned short code);

    std::map<const char*, unsigned short, tag_less> tag_codes_;   // keys point into attributes_' tags
    std::map<unsigned short, boost::shared_ptr<field_xfilters_meta_attribute>> attributes_;
    unsigned short category_mask_ = 0;
    unsigned short filter_mask_ = 0;

    friend class field_xfilters_slice;
};

class field_xfilters_slice_factory;

// A sorted multiset of codes over one index; a value type sharing an immutable body.
class field_xfilters_slice
{
public:
    // Throws unicore::exception "Invalid xfilters data" (odd length) and the tag lookup errors.
    field_xfilters_slice(const char* text, const field_xfilters_slice_factory& factory);
    explicit field_xfilters_slice(const field_xfilters_slice_factory& factory);

    bool empty() const { return impl_->codes_.empty(); }
    // Whether this (a found object's) slice satisfies `filter`: for every category slot of the
    // filter it holds at least one of the filter's codes there. An empty filter matches all.
    bool matches(const field_xfilters_slice& filter) const;

    field_xfilters_slice& operator&=(const field_xfilters_slice& other);
    field_xfilters_slice& operator|=(const field_xfilters_slice& other);
    field_xfilters_slice& operator-=(const field_xfilters_slice& other);
    field_xfilters_slice operator&(const field_xfilters_slice& other) const { return field_xfilters_slice(*this) &= other; }
    field_xfilters_slice operator|(const field_xfilters_slice& other) const { return field_xfilters_slice(*this) |= other; }
    field_xfilters_slice operator-(const field_xfilters_slice& other) const { return field_xfilters_slice(*this) -= other; }

    // Calls `f` for each code in ascending order, repeats included; an empty `f` throws
    // boost::bad_function_call at the first code.
    void for_each_attribute(
        const boost::function<void(const boost::shared_ptr<field_xfilters_meta_attribute>&)>& f) const;

    // The codes, ascending.
    const std::vector<unsigned short>& codes() const { return impl_->codes_; }

    struct impl
    {
        impl(std::vector<unsigned short> codes, const boost::shared_ptr<field_xfilters_slice_index>& index)
            : codes_(std::move(codes)), index_(index)
        {
        }
        std::vector<unsigned short> codes_;
        boost::shared_ptr<field_xfilters_slice_index> index_;
    };

private:
    boost::shared_ptr<const impl> impl_;   // never null
};

// Owns the index of one description and makes its slices.
class field_xfilters_slice_factory
{
public:
    // Throws the index's construction errors.
    explicit field_xfilters_slice_factory(const boost::shared_ptr<field_xfilters_metadata>& meta);

    field_xfilters_slice empty_slice() const { return empty_; }
    // The slice of a filial's tag text; a null, empty or damaged text gives the empty slice.
    field_xfilters_slice create(const char* text) const;

    const boost::shared_ptr<field_xfilters_slice_index>& index() const { return index_; }

private:
    boost::shared_ptr<field_xfilters_slice_index> index_;
    field_xfilters_slice empty_;
};

} // namespace Extra
} // namespace VortData
