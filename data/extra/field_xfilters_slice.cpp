#include "data/extra/field_xfilters_slice.h"

#include "data/unicore/exception.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace VortData {
namespace Extra {

namespace {

using code_list = std::vector<unsigned short>;

unsigned short mask_for(std::size_t filters)
{
    unsigned short mask = 1;
    while (std::size_t(mask) + 1 < filters) {
        if (mask == 2047)
            throw unicore::exception("Too many filters in one category");
        mask = static_cast<unsigned short>(mask * 2 + 1);
    }
    return mask;
}

} // namespace

bool field_xfilters_slice_index::tag_less::operator()(const char* a, const char* b) const
{
    const unsigned char a0 = a[0], b0 = b[0];
    if (a0 != b0)
        return a0 < b0;
    return static_cast<unsigned char>(a[1]) < static_cast<unsigned char>(b[1]);
}

field_xfilters_slice_index::field_xfilters_slice_index(const boost::shared_ptr<field_xfilters_metadata>& meta)
{
    std::size_t widest = 1;
    for (const auto& category : meta->categories())
        if (category->op() != 1)
            widest = std::max(widest, category->attributes().size());
    filter_mask_ = mask_for(widest);
    category_mask_ = static_cast<unsigned short>(~filter_mask_);
    const unsigned short stride = static_cast<unsigned short>(filter_mask_ + 1);

    unsigned short base = 0;
    const auto next_slot = [&] {
        base = static_cast<unsigned short>(base + stride);
        if (base < stride)
            throw unicore::exception("Too many categories");
    };
    for (const auto& category : meta->categories()) {
        if (category->op() == 1) {
            for (const auto& attribute : category->attributes()) {
                add(attribute, base);
                next_slot();
            }
        } else {
            unsigned short position = 0;
            for (const auto& attribute : category->attributes())
                add(attribute, static_cast<unsigned short>(base + position++));
            next_slot();
        }
    }
}

void field_xfilters_slice_index::add(const boost::shared_ptr<field_xfilters_meta_attribute>& attribute,
                                     unsigned short code)
{
    attributes_.emplace(code, attribute);
    tag_codes_.emplace(attribute->tag().c_str(), code);
}

unsigned short field_xfilters_slice_index::tag_code(const char* tag) const
{
    if (tag == nullptr || tag[0] == 0 || tag[1] == 0)
        throw unicore::exception("Invalid tag");
    const auto found = tag_codes_.find(tag);
    if (found == tag_codes_.end())
        throw unicore::exception("Unknown tag");
    return found->second;
}

boost::shared_ptr<field_xfilters_meta_attribute> field_xfilters_slice_index::attribute_by_code(
    unsigned short code) const
{
    const auto found = attributes_.find(code);
    return found != attributes_.end() ? found->second : boost::shared_ptr<field_xfilters_meta_attribute>();
}

field_xfilters_slice::field_xfilters_slice(const char* text, const field_xfilters_slice_factory& factory)
{
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    if (length % 2 != 0)
        throw unicore::exception("Invalid xfilters data");
    const field_xfilters_slice_index& index = *factory.index();
    code_list codes;
    codes.reserve(length / 2);
    for (std::size_t i = 0; i < length; i += 2)
        codes.push_back(index.tag_code(text + i));
    std::sort(codes.begin(), codes.end());
    impl_ = boost::make_shared<impl>(std::move(codes), factory.index());
}

field_xfilters_slice::field_xfilters_slice(const field_xfilters_slice_factory& factory)
    : impl_(boost::make_shared<impl>(code_list(), factory.index()))
{
}

bool field_xfilters_slice::matches(const field_xfilters_slice& filter) const
{
    const code_list& f = filter.impl_->codes_;
    const code_list& r = impl_->codes_;
    if (f.empty())
        return true;
    if (r.empty())
        return false;
    const unsigned short mask = impl_->index_->category_mask_;
    std::size_t i = 0, j = 0;
    for (;;) {
        const unsigned short row_group = r[i] & mask, group = f[j] & mask;
        if (row_group < group) {
            if (++i == r.size())
                return false;
        } else if (row_group > group) {
            return false;
        } else if (r[i] == f[j]) {
            while (j < f.size() && (f[j] & mask) == group)
                ++j;
            while (i < r.size() && (r[i] & mask) == group)
                ++i;
            if (j == f.size())
                return true;
            if (i == r.size())
                return false;
        } else if (r[i] < f[j]) {
            if (++i == r.size() || (r[i] & mask) != group)
                return false;
        } else {
            if (++j == f.size() || (f[j] & mask) != group)
                return false;
        }
    }
}

field_xfilters_slice& field_xfilters_slice::operator&=(const field_xfilters_slice& other)
{
    if (empty())
        return *this;
    if (other.empty()) {
        impl_ = other.impl_;
        return *this;
    }
    const code_list &a = impl_->codes_, &b = other.impl_->codes_;
    code_list out;
    out.reserve(std::min(a.size(), b.size()));
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    impl_ = boost::make_shared<impl>(std::move(out), impl_->index_);
    return *this;
}

field_xfilters_slice& field_xfilters_slice::operator|=(const field_xfilters_slice& other)
{
    if (other.empty())
        return *this;
    if (empty()) {
        impl_ = other.impl_;
        return *this;
    }
    const code_list &a = impl_->codes_, &b = other.impl_->codes_;
    code_list out;
    out.reserve(a.size() + b.size());
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    impl_ = boost::make_shared<impl>(std::move(out), impl_->index_);
    return *this;
}

field_xfilters_slice& field_xfilters_slice::operator-=(const field_xfilters_slice& other)
{
    if (empty() || other.empty())
        return *this;
    const code_list &a = impl_->codes_, &b = other.impl_->codes_;
    code_list out;
    out.reserve(a.size());
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    impl_ = boost::make_shared<impl>(std::move(out), impl_->index_);
    return *this;
}

void field_xfilters_slice::for_each_attribute(
    const boost::function<void(const boost::shared_ptr<field_xfilters_meta_attribute>&)>& f) const
{
    for (const unsigned short code : impl_->codes_)
        f(impl_->index_->attribute_by_code(code));
}

field_xfilters_slice_factory::field_xfilters_slice_factory(const boost::shared_ptr<field_xfilters_metadata>& meta)
    : index_(boost::make_shared<field_xfilters_slice_index>(meta)), empty_(*this)
{
}

field_xfilters_slice field_xfilters_slice_factory::create(const char* text) const
{
    if (text == nullptr || *text == 0)
        return empty_;
    try {
        return field_xfilters_slice(text, *this);
    } catch (const unicore::exception&) {
        return empty_;
    }
}

} // namespace Extra
} // namespace VortData
