#pragma once

#include <stdexcept>
#include <string>

namespace unicore {

// The framework's general failure: a runtime error with an English message and nothing more.
class exception : public std::runtime_error
{
public:
    explicit exception(const std::string& message) : std::runtime_error(message) {}
};

} // namespace unicore
