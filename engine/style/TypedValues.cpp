#include "engine/style/TypedValues.h"

#include <cmath>
#include <limits>

namespace MapSymbol {

const std::string Names::purpose_type_view_ = "view";
const std::string Names::purpose_type_print_ = "print";
const std::string Names::symbols_section_tag_ = "symbols";
const std::string Names::media_section_tag_ = "media";
const std::string Names::element_name_attr_ = "name";
const std::string Names::function_div_b_name_ = "div_b";
const std::string Names::raster_ref_name_ = "raster_ref";
const std::string Names::raster_set_name_ = "raster_set";
const std::string Names::raster_name_ = "raster";
const std::string Names::raster_hotspot_attr_ = "hotspot";
const std::string Names::raster_file_attr_ = "file";
const std::string Names::symbol_ref_name_ = "symbol_ref";
const std::string Names::symbol_set_name_ = "symbol_set";
const std::string Names::symbol_set_bound_scale_attr_ = "bound_scale";
const std::string Names::multisymbol_value_attr_ = "value";
const std::string Names::multisymbol_param_attr_ = "param";

namespace {

const char* const kFormatError = "Attribute value format error.";

[[noreturn]] void format_error()
{
    throw WrongValueFormatException(kFormatError);
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

int hex_digit(char c)
{
    if (is_digit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A value too large for the caller's range, told apart from a malformed text.
struct Decimal
{
    bool wellFormed;
    bool fits;
    std::uint64_t value;
};

Decimal read_decimal(const std::string& text, std::size_t from, std::uint64_t limit)
{
    std::uint64_t value = 0;
    bool fits = true;
    for (std::size_t i = from; i < text.size(); ++i) {
        if (!is_digit(text[i]))
            return {false, false, 0};
        if (fits) {
            value = value * 10 + std::uint64_t(text[i] - '0');
            fits = value <= limit;
        }
    }
    return {true, fits, value};
}

// The int reader's value as a 64-bit number; `fits` false beyond 32 bits.
Decimal read_int(const std::string& text, bool& negative)
{
    if (text.empty())
        format_error();
    negative = text[0] == '-';
    const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    const Decimal d = read_decimal(text, negative ? 1 : 0, limit);
    if (!d.wellFormed)
        format_error();
    return d;
}

Decimal read_color(const std::string& text)
{
    if (text.empty())
        format_error();
    if (text[0] == '#') {
        std::uint32_t value;
        if (text.size() == 7)
            value = 0xFF;
        else if (text.size() == 9)
            value = 0;
        else
            format_error();
        for (std::size_t i = 1; i < text.size(); ++i) {
            const int digit = hex_digit(text[i]);
            if (digit < 0)
                format_error();
            value = (value << 4) | std::uint32_t(digit);
        }
        return {true, true, value};
    }
    const Decimal d = read_decimal(text, 0, 0xFFFFFFFFull);
    if (!d.wellFormed)
        format_error();
    return d;
}

// Digits read in two stages: exactly into 32 bits while that is safe, then in single precision
// until the value leaves the float range. `counted` limits how many digits add to the value;
// the rest are consumed only.
float scan_digits(const std::string& text, std::size_t& pos, std::size_t counted, std::size_t& used)
{
    std::uint32_t exact = 0;
    float value = 0;
    bool inFloat = false;
    used = 0;
    while (pos < text.size() && is_digit(text[pos])) {
        const int digit = text[pos] - '0';
        if (used >= counted) {
            ++pos;
            continue;
        }
        if (!inFloat && exact > 429496718u) {
            value = float(exact);
            inFloat = true;
        }
        ++pos;
        ++used;
        if (!inFloat) {
            exact = exact * 10 + std::uint32_t(digit);
        } else {
            value = value * 10.0f + float(digit);
            if (value > std::numeric_limits<float>::max())
                break;
        }
    }
    return inFloat ? value : float(exact);
}

const float kNegativePowers[17] = {0.0f,  1e-1f,  1e-2f,  1e-3f,  1e-4f,  1e-5f,  1e-6f,  1e-7f, 1e-8f,
                                   1e-9f, 1e-10f, 1e-11f, 1e-12f, 1e-13f, 1e-14f, 1e-15f, 1e-16f};

} // namespace

std::int32_t parse_int_value(const std::string& text)
{
    bool negative = false;
    const Decimal d = read_int(text, negative);
    if (!d.fits)
        format_error();
    return negative ? std::int32_t(-std::int64_t(d.value)) : std::int32_t(d.value);
}

std::uint32_t parse_color_value(const std::string& text)
{
    const Decimal d = read_color(text);
    if (!d.fits)
        format_error();
    return std::uint32_t(d.value);
}

std::uint16_t parse_uint16_value(const std::string& text)
{
    const Decimal d = read_color(text);
    if (!d.fits || d.value > 65535)
        throw WrongValueFormatException("Attribute value format error: out of range [0, 65535]");
    return std::uint16_t(d.value);
}

std::int16_t parse_int16_value(const std::string& text)
{
    bool negative = false;
    const Decimal d = read_int(text, negative);
    const std::int64_t value = negative ? -std::int64_t(d.value) : std::int64_t(d.value);
    if (!d.fits || value < -32768 || value > 32767)
        throw WrongValueFormatException("Attribute value format error: out of range [-32768, 32767]");
    return std::int16_t(value);
}

float parse_float_value(const std::string& text)
{
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && text[pos] == '-') {
        negative = true;
        ++pos;
    }
    std::size_t used = 0;
    float value = scan_digits(text, pos, std::string::npos, used);
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        const float fraction = scan_digits(text, pos, 16, used);
        value = value + fraction * kNegativePowers[used];
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
            negativeExponent = text[pos] == '-';
            ++pos;
        }
        std::int32_t exponent = 0;
        while (pos < text.size() && is_digit(text[pos])) {
            const int digit = text[pos++] - '0';
            if (exponent > (std::numeric_limits<std::int32_t>::max() - digit) / 10) {
                exponent = std::numeric_limits<std::int32_t>::max();
                break;
            }
            exponent = exponent * 10 + digit;
        }
        if (negativeExponent)
            exponent = -exponent;
        value = float(double(value) * std::pow(10.0, double(float(exponent))));
    }
    if (pos == 0)
        throw WrongValueFormatException("Attribute has value '" + text + "' that has invalid formatting.");
    return negative ? -value : value;
}

bool parse_bool_value(const std::string& text)
{
    static const std::string yes = "true";
    static const std::string no = "false";
    if (text == yes)
        return true;
    if (text == no)
        return false;
    throw WrongValueFormatException("Boolean value format error.");
}

} // namespace MapSymbol
