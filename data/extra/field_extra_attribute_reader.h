#pragma once

#include "data/extra/field_extra.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <utility>
#include <vector>

// Reading a filial's extra-attribute text: empty elements named by attribute tags, some with a
// value in "v", side by side without a root.
namespace VortData {
namespace Extra {

// Receives the elements of an attribute text in document order. Consumers live on the stack of
// the code that runs the parser, which never deletes one through this interface.
class field_extra_attribute_consumer
{
public:
    virtual void on_attribute(const std::string& tag) = 0;
    virtual void on_attribute(const std::string& tag, const std::string& value) = 0;

protected:
    ~field_extra_attribute_consumer() = default;
};

// Throws unicore::exception "Error parsing XML: " followed by the wrapped text ("<x>" + text +
// "</x>") when the text is malformed; the consumer may have been called before that.
void parse_attribute_xml(const std::string& text, field_extra_attribute_consumer& consumer);

// The attributes of one category with their values ("" without "v"), in element order.
using field_extra_attribute_values = std::vector<std::pair<boost::shared_ptr<field_extra_attribute>, std::string>>;
using field_extra_group = std::pair<boost::shared_ptr<field_extra_category>, field_extra_attribute_values>;

// The text's attributes grouped by their categories of `meta`, groups in order of first need;
// tags `meta` lacks are skipped, attributes without a category go to the first group whose
// category's tag is "common" (made when none exists). A null `meta` knows no tag. Throws as parse_attribute_xml.
std::vector<field_extra_group> group_attributes(const std::string& text, const boost::shared_ptr<field_extra>& meta);

} // namespace Extra
} // namespace VortData
