#pragma once

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class TiXmlElement;

// The extra-attribute field description of a data file: what each extra-attribute tag of a
// filial means and how the attributes group into categories. Records are immutable once the
// reader returns them and may be shared between threads (only reference counts change).
namespace VortData {
namespace Extra {

class field_extra_category;

// One attribute: its tag, display name, csvar pairs (document order, keys may repeat), display
// pattern of a value and its categories, held weakly (the category owns the attribute).
class field_extra_attribute
{
public:
    using csvar_list = std::vector<std::pair<std::string, std::wstring>>;

    field_extra_attribute(const std::string& tag, const std::wstring& name, const csvar_list& csvars,
                          const std::wstring& qformat,
                          const std::vector<boost::shared_ptr<field_extra_category>>& categories);

    const std::string& tag() const { return tag_; }
    const std::wstring& name() const { return name_; }
    const csvar_list& csvars() const { return csvars_; }
    const std::wstring& qformat() const { return qformat_; }
    // The categories that still exist, in the description's order.
    std::vector<boost::shared_ptr<field_extra_category>> categories() const;

private:
    std::string tag_;
    std::wstring name_;
    csvar_list csvars_;
    std::wstring qformat_;
    std::vector<boost::weak_ptr<field_extra_category>> categories_;
};

// One category: tag, rubric number, display name and its attributes in reading order.
class field_extra_category
{
public:
    field_extra_category(const std::string& tag, std::uint32_t rub3, const std::wstring& name);

    void add_attribute(const boost::shared_ptr<field_extra_attribute>& attribute);

    const std::string& tag() const { return tag_; }
    std::uint32_t rub3() const { return rub3_; }
    const std::wstring& name() const { return name_; }
    const std::vector<boost::shared_ptr<field_extra_attribute>>& attributes() const { return attributes_; }

private:
    std::string tag_;
    std::uint32_t rub3_;
    std::wstring name_;
    std::vector<boost::shared_ptr<field_extra_attribute>> attributes_;
};

// The whole description: attributes and categories by tag (tags compare as bytes).
class field_extra
{
public:
    using attribute_map = std::map<std::string, boost::shared_ptr<field_extra_attribute>>;
    using category_map = std::map<std::string, boost::shared_ptr<field_extra_category>>;

    field_extra(const attribute_map& attributes, const category_map& categories);

    const attribute_map& attributes() const { return attributes_; }
    const category_map& categories() const { return categories_; }

private:
    attribute_map attributes_;
    category_map categories_;
};

// Reads a description from the ".meta" text of the filial table's "extra" column. Stateless.
class field_extra_parser
{
public:
    static const std::string c_extra_tag;
    static const std::string c_category_tag;
    static const std::string c_category_tag_attr;
    static const std::string c_category_rub3_attr;
    static const std::string c_category_name_attr;
    static const std::string c_categories_tag;
    static const std::string c_attr_tag;
    static const std::string c_attr_tag_attr;
    static const std::string c_attr_name_attr;
    static const std::string c_csvar_tag;
    static const std::string c_csvar_key_attr;
    static const std::string c_csvar_val_attr;
    static const std::string c_qformat_tag;
    static const std::string c_qformat_val_attr;

    // The description, or an empty pointer when the text is not acceptable for any reason
    // (malformed XML, a missing required attribute, a "rub3" that is not a number). An empty
    // text, or one without "extra", gives an empty description. Never throws.
    static boost::shared_ptr<field_extra> parse(const std::string& text);

private:
    static field_extra::category_map parse_categories(const TiXmlElement& extra);
    // Throws unicore::exception on a missing required attribute.
    static field_extra::attribute_map parse_attributes(const TiXmlElement& extra,
                                                       const field_extra::category_map& categories);
};

} // namespace Extra
} // namespace VortData
