#pragma once

#include <exception>
#include <string>

namespace tstd {

// An exception whose message is wide text. what() converts message() to UTF-8 on first use and
// keeps the result for the life of the object; not safe to call what() from two threads at once.
class uexception : public std::exception
{
public:
    ~uexception() override;
    const char* what() const noexcept override;
    virtual std::wstring message() const = 0;

private:
    mutable std::string what_;
};

} // namespace tstd
