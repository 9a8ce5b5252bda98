#include "data/extra/field_extra_attribute_reader.h"

#include "data/extra/wrapped_xml.h"
#include "data/unicore/exception.h"

#include <boost/make_shared.hpp>

namespace VortData {
namespace Extra {

namespace {

const std::string attribute_root_tag = "x";
const std::string value_attr = "v";
const std::string common_tag = "common";

class LocalConsumer : public field_extra_attribute_consumer
{
public:
    LocalConsumer(const boost::shared_ptr<field_extra>& meta, std::vector<field_extra_group>* groups)
        : meta_(meta), groups_(groups)
    {
    }

    void on_attribute(const std::string& tag) override { on_attribute(tag, std::string()); }

    void on_attribute(const std::string& tag, const std::string& value) override
    {
        if (!meta_)
            return;
        const auto found = meta_->attributes().find(tag);
        if (found == meta_->attributes().end())
            return;
        const boost::shared_ptr<field_extra_attribute>& attribute = found->second;
        const auto categories = attribute->categories();
        for (const auto& category : categories)
            group_of(category).emplace_back(attribute, value);
        if (categories.empty())
            common_group().emplace_back(attribute, value);
    }

private:
    field_extra_attribute_values& group_of(const boost::shared_ptr<field_extra_category>& category)
    {
        for (auto& group : *groups_)
            if (group.first == category)
                return group.second;
        groups_->emplace_back(category, field_extra_attribute_values());
        return groups_->back().second;
    }

    field_extra_attribute_values& common_group()
    {
        for (auto& group : *groups_)
            if (group.first->tag() == common_tag)
                return group.second;
        groups_->emplace_back(boost::make_shared<field_extra_category>(common_tag, 0, std::wstring()),
                              field_extra_attribute_values());
        return groups_->back().second;
    }

    boost::shared_ptr<field_extra> meta_;
    std::vector<field_extra_group>* groups_;
};

} // namespace

void parse_attribute_xml(const std::string& text, field_extra_attribute_consumer& consumer)
{
    TiXmlDocument doc;
    if (!parse_wrapped_xml(doc, attribute_root_tag, text))
        throw unicore::exception("Error parsing XML: " + wrap_xml(attribute_root_tag, text));
    const TiXmlElement* root = doc.FirstChildElement(attribute_root_tag);
    if (root == nullptr)
        return;
    for (const TiXmlElement* element = root->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement()) {
        const char* value = xml_attribute(*element, value_attr);
        if (value != nullptr)
            consumer.on_attribute(element->ValueStr(), value);
        else
            consumer.on_attribute(element->ValueStr());
    }
}

std::vector<field_extra_group> group_attributes(const std::string& text, const boost::shared_ptr<field_extra>& meta)
{
    std::vector<field_extra_group> groups;
    LocalConsumer consumer(meta, &groups);
    parse_attribute_xml(text, consumer);
    return groups;
}

} // namespace Extra
} // namespace VortData
