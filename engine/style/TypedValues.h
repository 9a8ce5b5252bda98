#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace MapSymbol {

// An attribute text that its typed reader cannot use; what() is the whole message.
class WrongValueFormatException : public std::runtime_error
{
public:
    explicit WrongValueFormatException(const std::string& message) : std::runtime_error(message) {}
};

// Typed readers of attribute texts. None trims, consults the locale or takes a leading "+";
// each throws WrongValueFormatException with its fixed message and keeps no state.

// Optional "-" then decimal digits ("-" alone is 0); a value outside 32 bits is a format error.
std::int32_t parse_int_value(const std::string& text);
// "#RRGGBB" (opaque), "#AARRGGBB" or unsigned decimal digits giving the packed 0xAARRGGBB
// value itself; a decimal value beyond 32 bits is a format error.
std::uint32_t parse_color_value(const std::string& text);
// A colour-reader text whose value lies in [0, 65535].
std::uint16_t parse_uint16_value(const std::string& text);
// An integer-reader text whose value lies in [-32768, 32767].
std::int16_t parse_int16_value(const std::string& text);
// A decimal number with optional "-", fraction and exponent, read as far as it goes; fails only
// when nothing could be read. Fraction digits after the sixteenth are read but add nothing.
float parse_float_value(const std::string& text);
// Exactly "true" or "false".
bool parse_bool_value(const std::string& text);

// The shared names of the style library format.
struct Names
{
    static const std::string purpose_type_view_;
    static const std::string purpose_type_print_;
    static const std::string symbols_section_tag_;
    static const std::string media_section_tag_;
    static const std::string element_name_attr_;
    static const std::string function_div_b_name_;
    static const std::string raster_ref_name_;
    static const std::string raster_set_name_;
    static const std::string raster_name_;
    static const std::string raster_hotspot_attr_;
    static const std::string raster_file_attr_;
    static const std::string symbol_ref_name_;
    static const std::string symbol_set_name_;
    static const std::string symbol_set_bound_scale_attr_;
    static const std::string multisymbol_value_attr_;
    static const std::string multisymbol_param_attr_;
};

} // namespace MapSymbol
