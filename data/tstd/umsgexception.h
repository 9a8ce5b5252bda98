#pragma once

#include "data/tstd/uexception.h"

#include <string>

namespace tstd {

// A wide-text exception carrying the message it was given.
class umsgexception : public uexception
{
public:
    explicit umsgexception(const std::wstring& message) : message_(message) {}
    ~umsgexception() override;
    std::wstring message() const override { return message_; }

private:
    std::wstring message_;
};

} // namespace tstd
