#pragma once

namespace VortData {

// Filter kind: a set flag (true, or an unsigned value other than 0). Takes no argument.
struct srv_filter_flag
{
    struct argument
    {
    };

    static bool accept(bool value, const argument&) { return value; }
    static bool accept(unsigned int value, const argument&) { return value != 0; }
};

} // namespace VortData
