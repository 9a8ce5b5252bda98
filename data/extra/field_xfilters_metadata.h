#pragma once

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TiXmlElement;

// The result-filter description of a data file: the filters (two-character attribute tags)
// grouped into categories, each list in sort-key order (sort keys compare as bytes). Records are
// immutable once the description is built and may be shared between threads.
namespace VortData {
namespace Extra {

class field_xfilters_meta_attribute;

using field_xfilters_csvars = std::map<std::string, std::wstring>;

// One category: op 0 ("any", its filters are alternatives) or 1 ("strict", each must hold).
class field_xfilters_meta_category
{
public:
    field_xfilters_meta_category(const std::string& tag, const std::wstring& name, const std::string& sort_key,
                                 std::uint32_t op, const field_xfilters_csvars& csvars);

    // Keeps the list in sort-key order; equal keys keep their arrival order.
    void add_attribute(const boost::shared_ptr<field_xfilters_meta_attribute>& attribute);

    const std::string& tag() const { return tag_; }
    const std::wstring& name() const { return name_; }
    const std::string& sort_key() const { return sort_key_; }
    const std::vector<boost::shared_ptr<field_xfilters_meta_attribute>>& attributes() const { return attributes_; }
    std::uint32_t op() const { return op_; }
    const field_xfilters_csvars& csvars() const { return csvars_; }

private:
    std::string tag_;
    std::wstring name_;
    std::string sort_key_;
    std::vector<boost::shared_ptr<field_xfilters_meta_attribute>> attributes_;
    std::uint32_t op_;
    field_xfilters_csvars csvars_;
};

// One filter; refers to its category weakly.
class field_xfilters_meta_attribute
{
public:
    field_xfilters_meta_attribute(const std::string& tag, const std::wstring& name, const std::wstring& applied_name,
                                  const std::string& sort_key,
                                  const boost::shared_ptr<field_xfilters_meta_category>& category,
                                  const std::vector<std::string>& hlights, const field_xfilters_csvars& csvars);

    const std::string& tag() const { return tag_; }
    const std::wstring& name() const { return name_; }
    const std::wstring& applied_name() const { return applied_name_; }
    const std::string& sort_key() const { return sort_key_; }
    // The category, or an empty pointer once it no longer exists.
    boost::shared_ptr<field_xfilters_meta_category> category() const { return category_.lock(); }
    const std::vector<std::string>& hlights() const { return hlights_; }
    const field_xfilters_csvars& csvars() const { return csvars_; }

private:
    std::string tag_;
    std::wstring name_;
    std::wstring applied_name_;
    std::string sort_key_;
    boost::weak_ptr<field_xfilters_meta_category> category_;
    std::vector<std::string> hlights_;
    field_xfilters_csvars csvars_;
};

// The description read from the ".meta" text of the filial table's "xfilters" column.
class field_xfilters_metadata
{
public:
    static const std::string tag_root_;
    static const std::string tag_filters_;
    static const std::string tag_category_;
    static const std::string tag_attr_;
    static const std::string tag_hlight_;
    static const std::string tag_csvar_;
    static const std::string attr_category_tag_;
    static const std::string attr_category_sort_key_;
    static const std::string attr_category_name_;
    static const std::string attr_category_op_;
    static const std::string attr_attr_tag_;
    static const std::string attr_attr_sort_key_;
    static const std::string attr_attr_name_;
    static const std::string attr_attr_applied_name_;
    static const std::string attr_hlight_attr_;
    static const std::string attr_csvar_key_;
    static const std::string attr_csvar_val_;
    static const std::string val_op_any_;
    static const std::string val_op_strict_;

    using attribute_map = std::map<std::string, boost::shared_ptr<field_xfilters_meta_attribute>>;

    // Throws unicore::exception on the first fault of the text, in document order: "Parse
    // error", "Parse error (root)", "Required attribute is missing", "Unknown category op",
    // "Tag is invalid", "Duplicate attribute". An empty text, or one without "filters", gives an
    // empty description.
    explicit field_xfilters_metadata(const std::string& text);

    // Only categories with attributes, in sort-key order (equal keys in document order).
    const std::vector<boost::shared_ptr<field_xfilters_meta_category>>& categories() const { return categories_; }
    const attribute_map& attributes() const { return attributes_; }

private:
    static const char* required_attribute(const TiXmlElement& element, const std::string& name);
    static field_xfilters_csvars read_csvars(const TiXmlElement& element);
    static boost::shared_ptr<field_xfilters_meta_category> read_category(const TiXmlElement& element);
    static boost::shared_ptr<field_xfilters_meta_attribute> read_attribute(
        const TiXmlElement& element, const boost::shared_ptr<field_xfilters_meta_category>& category);
    static bool sort_key_less(const boost::shared_ptr<field_xfilters_meta_category>& a,
                              const boost::shared_ptr<field_xfilters_meta_category>& b);

    std::vector<boost::shared_ptr<field_xfilters_meta_category>> categories_;
    attribute_map attributes_;
};

} // namespace Extra
} // namespace VortData
