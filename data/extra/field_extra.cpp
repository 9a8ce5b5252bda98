#include "data/extra/field_extra.h"

#include "data/extra/wrapped_xml.h"
#include "data/unicore/exception.h"

#include <boost/lexical_cast.hpp>
#include <boost/make_shared.hpp>

namespace VortData {
namespace Extra {

const std::string field_extra_parser::c_extra_tag = "extra";
const std::string field_extra_parser::c_category_tag = "category";
const std::string field_extra_parser::c_category_tag_attr = "tag";
const std::string field_extra_parser::c_category_rub3_attr = "rub3";
const std::string field_extra_parser::c_category_name_attr = "name";
const std::string field_extra_parser::c_categories_tag = "categories";
const std::string field_extra_parser::c_attr_tag = "attr";
const std::string field_extra_parser::c_attr_tag_attr = "tag";
const std::string field_extra_parser::c_attr_name_attr = "name";
const std::string field_extra_parser::c_csvar_tag = "csvar";
const std::string field_extra_parser::c_csvar_key_attr = "key";
const std::string field_extra_parser::c_csvar_val_attr = "val";
const std::string field_extra_parser::c_qformat_tag = "qformat";
const std::string field_extra_parser::c_qformat_val_attr = "val";

namespace {

const std::string root_tag = "root";

const char* required_tag(const TiXmlElement& element, const std::string& name, const char* error)
{
    const char* tag = xml_attribute(element, name);
    if (tag == nullptr)
        throw unicore::exception(error);
    return tag;
}

field_extra_attribute::csvar_list read_csvars(const TiXmlElement& attr)
{
    field_extra_attribute::csvar_list csvars;
    for (const TiXmlElement* csvar = attr.FirstChildElement(field_extra_parser::c_csvar_tag); csvar != nullptr;
         csvar = csvar->NextSiblingElement(field_extra_parser::c_csvar_tag)) {
        const char* key = xml_attribute(*csvar, field_extra_parser::c_csvar_key_attr);
        const char* val = xml_attribute(*csvar, field_extra_parser::c_csvar_val_attr);
        if (key == nullptr || val == nullptr)
            throw unicore::exception("Error: key and val required for csvar");
        if (*key == 0 || *val == 0)
            throw unicore::exception("Error: key and val for csvar should not be empty");
        csvars.emplace_back(key, xml_wide_text(val));
    }
    return csvars;
}

std::wstring read_qformat(const TiXmlElement& attr)
{
    const TiXmlElement* qformat = attr.FirstChildElement(field_extra_parser::c_qformat_tag);
    if (qformat == nullptr)
        return std::wstring();
    const char* val = xml_attribute(*qformat, field_extra_parser::c_qformat_val_attr);
    if (val == nullptr)
        throw unicore::exception("Error: val is required for qformat");
    if (*val == 0)
        throw unicore::exception("Error: qformat.val should not be empty");
    return xml_wide_text(val);
}

std::vector<boost::shared_ptr<field_extra_category>> read_attribute_categories(
    const TiXmlElement& attr, const field_extra::category_map& categories)
{
    std::vector<boost::shared_ptr<field_extra_category>> found;
    const TiXmlElement* list = attr.FirstChildElement(field_extra_parser::c_categories_tag);
    if (list == nullptr)
        return found;
    for (const TiXmlElement* category = list->FirstChildElement(field_extra_parser::c_category_tag);
         category != nullptr; category = category->NextSiblingElement(field_extra_parser::c_category_tag)) {
        const auto known = categories.find(required_tag(*category, field_extra_parser::c_category_tag_attr, "Error: category without tag"));
        if (known != categories.end())
            found.push_back(known->second);
    }
    return found;
}

} // namespace

field_extra_attribute::field_extra_attribute(const std::string& tag, const std::wstring& name,
                                             const csvar_list& csvars, const std::wstring& qformat,
                                             const std::vector<boost::shared_ptr<field_extra_category>>& categories)
    : tag_(tag), name_(name), csvars_(csvars), qformat_(qformat), categories_(categories.begin(), categories.end())
{
}

std::vector<boost::shared_ptr<field_extra_category>> field_extra_attribute::categories() const
{
    std::vector<boost::shared_ptr<field_extra_category>> alive;
    alive.reserve(categories_.size());
    for (const auto& weak : categories_)
        if (boost::shared_ptr<field_extra_category> category = weak.lock())
            alive.push_back(category);
    return alive;
}

field_extra_category::field_extra_category(const std::string& tag, std::uint32_t rub3, const std::wstring& name)
    : tag_(tag), rub3_(rub3), name_(name)
{
}

void field_extra_category::add_attribute(const boost::shared_ptr<field_extra_attribute>& attribute)
{
    attributes_.push_back(attribute);
}

field_extra::field_extra(const attribute_map& attributes, const category_map& categories)
    : attributes_(attributes), categories_(categories)
{
}

field_extra::category_map field_extra_parser::parse_categories(const TiXmlElement& extra)
{
    field_extra::category_map categories;
    for (const TiXmlElement* category = extra.FirstChildElement(c_category_tag); category != nullptr;
         category = category->NextSiblingElement(c_category_tag)) {
        const char* tag = required_tag(*category, field_extra_parser::c_category_tag_attr, "Error: category without tag");
        const char* rub3 = xml_attribute(*category, c_category_rub3_attr);
        const std::uint32_t number = rub3 != nullptr ? boost::lexical_cast<std::uint32_t>(xml_wide_text(rub3)) : 0;
        categories.emplace(tag, boost::make_shared<field_extra_category>(
                                    tag, number, xml_wide_text(xml_attribute(*category, c_category_name_attr))));
    }
    return categories;
}

field_extra::attribute_map field_extra_parser::parse_attributes(const TiXmlElement& extra,
                                                                const field_extra::category_map& categories)
{
    field_extra::attribute_map attributes;
    for (const TiXmlElement* attr = extra.FirstChildElement(c_attr_tag); attr != nullptr;
         attr = attr->NextSiblingElement(c_attr_tag)) {
        const char* tag = required_tag(*attr, c_attr_tag_attr, "Error: attribute without tag");
        const std::wstring name = xml_wide_text(xml_attribute(*attr, c_attr_name_attr));
        const field_extra_attribute::csvar_list csvars = read_csvars(*attr);
        const std::wstring qformat = read_qformat(*attr);
        const auto linked = read_attribute_categories(*attr, categories);
        const auto attribute = boost::make_shared<field_extra_attribute>(tag, name, csvars, qformat, linked);
        for (const auto& category : linked)
            category->add_attribute(attribute);
        attributes.emplace(tag, attribute);
    }
    return attributes;
}

boost::shared_ptr<field_extra> field_extra_parser::parse(const std::string& text)
{
    try {
        TiXmlDocument doc;
        if (!parse_wrapped_xml(doc, root_tag, text))
            return boost::shared_ptr<field_extra>();
        const TiXmlElement* root = doc.FirstChildElement(root_tag);
        if (root == nullptr)
            throw unicore::exception("Error: no root element in field meta xml");
        const TiXmlElement* extra = root->FirstChildElement(c_extra_tag);
        if (extra == nullptr)
            return boost::make_shared<field_extra>(field_extra::attribute_map(), field_extra::category_map());
        const field_extra::category_map categories = parse_categories(*extra);
        return boost::make_shared<field_extra>(parse_attributes(*extra, categories), categories);
    } catch (...) {
        return boost::shared_ptr<field_extra>();
    }
}

} // namespace Extra
} // namespace VortData
