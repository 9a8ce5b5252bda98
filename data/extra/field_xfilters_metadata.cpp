#include "data/extra/field_xfilters_metadata.h"

#include "data/extra/wrapped_xml.h"
#include "data/unicore/exception.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace VortData {
namespace Extra {

const std::string field_xfilters_metadata::tag_root_ = "x";
const std::string field_xfilters_metadata::tag_filters_ = "filters";
const std::string field_xfilters_metadata::tag_category_ = "category";
const std::string field_xfilters_metadata::tag_attr_ = "attr";
const std::string field_xfilters_metadata::tag_hlight_ = "hlight";
const std::string field_xfilters_metadata::tag_csvar_ = "csvar";
const std::string field_xfilters_metadata::attr_category_tag_ = "tag";
const std::string field_xfilters_metadata::attr_category_sort_key_ = "sort_key";
const std::string field_xfilters_metadata::attr_category_name_ = "name";
const std::string field_xfilters_metadata::attr_category_op_ = "op";
const std::string field_xfilters_metadata::attr_attr_tag_ = "tag";
const std::string field_xfilters_metadata::attr_attr_sort_key_ = "sort_key";
const std::string field_xfilters_metadata::attr_attr_name_ = "name";
const std::string field_xfilters_metadata::attr_attr_applied_name_ = "applied_name";
const std::string field_xfilters_metadata::attr_hlight_attr_ = "attr";
const std::string field_xfilters_metadata::attr_csvar_key_ = "key";
const std::string field_xfilters_metadata::attr_csvar_val_ = "val";
const std::string field_xfilters_metadata::val_op_any_ = "any";
const std::string field_xfilters_metadata::val_op_strict_ = "strict";

namespace {

bool is_tag_char(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

template <class Visit>
void for_each_child(const TiXmlElement& parent, const std::string& name, Visit visit)
{
    for (const TiXmlElement* child = parent.FirstChildElement(name); child != nullptr;
         child = child->NextSiblingElement(name))
        visit(*child);
}

} // namespace

field_xfilters_meta_category::field_xfilters_meta_category(const std::string& tag, const std::wstring& name,
                                                           const std::string& sort_key, std::uint32_t op,
                                                           const field_xfilters_csvars& csvars)
    : tag_(tag), name_(name), sort_key_(sort_key), op_(op), csvars_(csvars)
{
}

void field_xfilters_meta_category::add_attribute(const boost::shared_ptr<field_xfilters_meta_attribute>& attribute)
{
    const auto place = std::upper_bound(attributes_.begin(), attributes_.end(), attribute,
                                        [](const boost::shared_ptr<field_xfilters_meta_attribute>& a,
                                           const boost::shared_ptr<field_xfilters_meta_attribute>& b) {
                                            return a->sort_key() < b->sort_key();
                                        });
    attributes_.insert(place, attribute);
}

field_xfilters_meta_attribute::field_xfilters_meta_attribute(
    const std::string& tag, const std::wstring& name, const std::wstring& applied_name, const std::string& sort_key,
    const boost::shared_ptr<field_xfilters_meta_category>& category, const std::vector<std::string>& hlights,
    const field_xfilters_csvars& csvars)
    : tag_(tag), name_(name), applied_name_(applied_name), sort_key_(sort_key), category_(category),
      hlights_(hlights), csvars_(csvars)
{
}

const char* field_xfilters_metadata::required_attribute(const TiXmlElement& element, const std::string& name)
{
    const char* value = xml_attribute(element, name);
    if (value == nullptr || *value == 0)
        throw unicore::exception("Required attribute is missing");
    return value;
}

field_xfilters_csvars field_xfilters_metadata::read_csvars(const TiXmlElement& element)
{
    field_xfilters_csvars csvars;
    for_each_child(element, tag_csvar_, [&](const TiXmlElement& csvar) {
        const char* key = required_attribute(csvar, attr_csvar_key_);
        csvars.emplace(key, xml_wide_text(required_attribute(csvar, attr_csvar_val_)));
    });
    return csvars;
}

boost::shared_ptr<field_xfilters_meta_category> field_xfilters_metadata::read_category(const TiXmlElement& element)
{
    const std::string sort_key = required_attribute(element, attr_category_sort_key_);
    const std::wstring name = xml_wide_text(xml_attribute(element, attr_category_name_));
    const char* tag = xml_attribute(element, attr_category_tag_);
    const char* op_text = xml_attribute(element, attr_category_op_);
    std::uint32_t op = 0;
    if (op_text != nullptr && *op_text != 0 && op_text != val_op_any_) {
        if (op_text != val_op_strict_)
            throw unicore::exception("Unknown category op");
        op = 1;
    }
    return boost::make_shared<field_xfilters_meta_category>(tag != nullptr ? tag : "", name, sort_key, op,
                                                            read_csvars(element));
}

boost::shared_ptr<field_xfilters_meta_attribute> field_xfilters_metadata::read_attribute(
    const TiXmlElement& element, const boost::shared_ptr<field_xfilters_meta_category>& category)
{
    const std::string tag = required_attribute(element, attr_attr_tag_);
    if (tag.size() != 2 || !is_tag_char(tag[0]) || !is_tag_char(tag[1]))
        throw unicore::exception("Tag is invalid");
    const std::string sort_key = required_attribute(element, attr_attr_sort_key_);
    const std::wstring name = xml_wide_text(required_attribute(element, attr_attr_name_));
    const char* applied = xml_attribute(element, attr_attr_applied_name_);
    std::vector<std::string> hlights;
    for_each_child(element, tag_hlight_, [&](const TiXmlElement& hlight) {
        hlights.push_back(required_attribute(hlight, attr_hlight_attr_));
    });
    return boost::make_shared<field_xfilters_meta_attribute>(tag, name, applied != nullptr ? xml_wide_text(applied) : name,
                                                             sort_key, category, hlights, read_csvars(element));
}

bool field_xfilters_metadata::sort_key_less(const boost::shared_ptr<field_xfilters_meta_category>& a,
                                            const boost::shared_ptr<field_xfilters_meta_category>& b)
{
    return a->sort_key() < b->sort_key();
}

field_xfilters_metadata::field_xfilters_metadata(const std::string& text)
{
    TiXmlDocument doc;
    if (!parse_wrapped_xml(doc, tag_root_, text))
        throw unicore::exception("Parse error");
    const TiXmlElement* root = doc.FirstChildElement(tag_root_);
    if (root == nullptr)
        throw unicore::exception("Parse error (root)");
    const TiXmlElement* filters = root->FirstChildElement(tag_filters_);
    if (filters == nullptr)
        return;
    for_each_child(*filters, tag_category_, [&](const TiXmlElement& element) {
        const auto category = read_category(element);
        for_each_child(element, tag_attr_, [&](const TiXmlElement& attr) {
            const auto attribute = read_attribute(attr, category);
            if (!attributes_.emplace(attribute->tag(), attribute).second)
                throw unicore::exception("Duplicate attribute");
            category->add_attribute(attribute);
        });
        if (!category->attributes().empty())
            categories_.push_back(category);
    });
    std::stable_sort(categories_.begin(), categories_.end(), sort_key_less);
}

} // namespace Extra
} // namespace VortData
