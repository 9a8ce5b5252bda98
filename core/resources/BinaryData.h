#pragma once

#include "core/resources/IBinaryData.h"

#include <string>

namespace Resources {

// Bytes copied from a byte string at construction.
class BinaryData : public IBinaryData
{
public:
    explicit BinaryData(const std::string& bytes) : bytes_(bytes) {}

    const char* Data() const override { return bytes_.c_str(); }
    const char* ConstData() const override { return bytes_.c_str(); }
    std::size_t Size() const override { return bytes_.size(); }

private:
    const std::string bytes_;
};

} // namespace Resources
