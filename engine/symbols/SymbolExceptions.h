#pragma once

#include <stdexcept>
#include <string>

namespace tme {

// A required attribute is absent; text begins "Missed mandatory attribute with name :".
class MissedMandatoryAttributeException : public std::runtime_error
{
public:
    explicit MissedMandatoryAttributeException(const std::string& attribute)
        : std::runtime_error("Missed mandatory attribute with name :" + attribute)
    {
    }
};

// A reference attribute names no existing item.
class InvalidElementReferenceException : public std::runtime_error
{
public:
    InvalidElementReferenceException(const std::string& attribute, const std::string& value)
        : std::runtime_error("Reference '" + attribute + "=\"" + value + "\"' to unexisting item.")
    {
    }
};

} // namespace tme
