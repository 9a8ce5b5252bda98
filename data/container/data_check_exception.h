#pragma once

#include <stdexcept>
#include <string>

namespace VortData {

// A data-file check that failed ("CRC verification failed.", `failed` true) or was cancelled
// ("CRC verification cancelled.", `failed` false).
class data_check_exception : public std::runtime_error
{
public:
    data_check_exception(const std::string& message, bool failed)
        : std::runtime_error(message), failed(failed)
    {
    }
    ~data_check_exception() override;

    bool failed;
};

} // namespace VortData
