#include "engine/models/collada/ColladaValues.h"

#include "engine/data/SharedStream.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace tme {
namespace tmrender {
namespace collada {

namespace {

// 10 to the power −k in single precision for k fraction digits; entry 0 is 0.
const float kFractionScale[17] = {0.0f,  1e-1f,  1e-2f,  1e-3f,  1e-4f,  1e-5f,  1e-6f,  1e-7f, 1e-8f,
                                  1e-9f, 1e-10f, 1e-11f, 1e-12f, 1e-13f, 1e-14f, 1e-15f, 1e-16f};
const std::uint32_t kMaxFractionDigits = 16;
// Above this the next decimal step could overflow 32 bits.
const std::uint32_t kExactLimit = 429496718u;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Accumulates the digits at `p`: exactly in 32 bits while that is possible, then in single
// precision (each product rounded before the digit is added). Only the first `maxDigits` digits
// count; the rest, and all digits once the value is infinite, are consumed without being added.
float ReadDigitRun(const char*& p, std::uint32_t maxDigits, std::uint32_t& counted)
{
    std::uint32_t exact = 0;
    float value = 0.0f;
    bool inFloat = false;
    counted = 0;
    for (; IsDigit(*p); ++p) {
        if (counted >= maxDigits || std::isinf(value))
            continue;
        const std::uint32_t digit = std::uint32_t(*p - '0');
        ++counted;
        if (!inFloat && exact <= kExactLimit) {
            exact = exact * 10u + digit;
            continue;
        }
        if (!inFloat) {
            value = float(exact);
            inFloat = true;
        }
        const float tenfold = value * 10.0f;
        value = tenfold + float(digit);
    }
    return inFloat ? value : float(exact);
}

// A token that is a run of at most 7 digits, not followed by another digit, a decimal point or an
// exponent: its value is below 2^24, so the general conversion would give exactly this integer.
// Moves `p` past the digits and answers true; leaves `p` as it was otherwise.
inline bool ReadShortWhole(const char*& p, std::uint32_t& value)
{
    const char* q = p;
    std::uint32_t exact = 0;
    while (IsDigit(*q) && q - p < 7)
        exact = exact * 10u + std::uint32_t(*q++ - '0');
    if (q == p || IsDigit(*q) || *q == '.' || *q == 'e' || *q == 'E')
        return false;
    value = exact;
    p = q;
    return true;
}

std::int32_t ReadExponent(const char*& p)
{
    bool negative = false;
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        ++p;
    }
    std::int32_t e = 0;
    bool saturated = false;
    for (; IsDigit(*p); ++p) {
        if (saturated)
            continue;
        const std::int32_t digit = *p - '0';
        if (e > (std::numeric_limits<std::int32_t>::max() - digit) / 10) {
            e = std::numeric_limits<std::int32_t>::max();
            saturated = true;
            continue;
        }
        e = e * 10 + digit;
    }
    return negative ? -e : e;
}

// Where a list's values go: `put` converts the token at the cursor into position `index`,
// `fillEmpty` gives positions [from, to) the value of a token that does not convert.
template <typename T, typename Convert>
struct ArraySink
{
    T* values;
    Convert convert;
    void put(std::uint32_t index, const char*& cursor) { convert(cursor, values[index]); }
    void fillEmpty(std::uint32_t from, std::uint32_t to)
    {
        for (std::uint32_t i = from; i < to; ++i)
            values[i] = T();
    }
};

template <typename T, typename Convert>
struct VectorSink
{
    std::vector<T>& values;
    Convert convert;
    void put(std::uint32_t, const char*& cursor)
    {
        values.emplace_back();
        convert(cursor, values.back());
    }
    void fillEmpty(std::uint32_t from, std::uint32_t to) { values.resize(values.size() + (to - from)); }
};

// The list procedure shared by every value type. With `bounded`, a token that does not convert
// fills only as many positions as bytes remain in its text and ends the list.
template <typename Sink>
std::uint32_t ReadValueList(Reader* reader, std::uint32_t n, Sink& sink, bool bounded)
{
    if (reader->isSelfClosing())
        return 0;
    std::uint32_t count = 0;
    bool stuck = false;
    while (reader->nextNode()) {
        const tml::XmlNodeKind kind = reader->getNodeKind();
        if (kind == tml::XmlNodeKind::ElementEnd)
            break;
        if (kind != tml::XmlNodeKind::Text || stuck || count >= n)
            continue;
        // The reader's own text stays in place until the next node is asked for.
        const char* cursor = reader->getCurrentText();
        while (count < n) {
            while (IsSpace(*cursor))
                ++cursor;
            if (*cursor == 0)
                break;
            const char* before = cursor;
            sink.put(count, cursor);
            ++count;
            if (cursor != before)
                continue;
            // The cursor cannot move: every further position gets the value just stored.
            std::uint32_t end = n;
            if (bounded) {
                const std::size_t rest = std::strlen(cursor) - 1;
                end = rest < std::size_t(n - count) ? count + std::uint32_t(rest) : n;
                stuck = true;
            }
            sink.fillEmpty(count, end);
            count = end;
            break;
        }
    }
    return count;
}

struct ConvertBool
{
    void operator()(const char*& cursor, std::uint8_t& out) const { out = parseBoolToken(cursor) ? 1 : 0; }
};
struct ConvertInt
{
    void operator()(const char*& cursor, std::int32_t& out) const { out = parseIntToken(cursor); }
};
struct ConvertUint
{
    void operator()(const char*& cursor, std::uint32_t& out) const { out = parseUintToken(cursor); }
};
struct ConvertFloat
{
    void operator()(const char*& cursor, float& out) const { out = parseFloatToken(cursor); }
};
struct ConvertName
{
    bool dropHash;
    void operator()(const char*& cursor, String& out) const
    {
        out = readToken(cursor);
        if (dropHash && out.size() > 0 && out[0] == '#')
            out = out.subString(1, std::int32_t(out.size()) - 1);
    }
};

template <typename T, typename Convert>
std::uint32_t ReadIntoArray(Reader* reader, std::uint32_t n, T* values, Convert convert)
{
    ArraySink<T, Convert> sink{values, convert};
    return ReadValueList(reader, n, sink, false);
}

template <typename T, typename Convert>
std::uint32_t AppendToVector(Reader* reader, std::uint32_t n, std::vector<T>& values, Convert convert)
{
    VectorSink<T, Convert> sink{values, convert};
    return ReadValueList(reader, n, sink, true);
}

String DropOneHash(const char* value)
{
    if (!value)
        return String();
    return String(value[0] == '#' ? value + 1 : value);
}

} // namespace

void skipSpaces(const char*& cursor)
{
    while (IsSpace(*cursor))
        ++cursor;
}

String readToken(const char*& cursor)
{
    const char* begin = cursor;
    while (static_cast<unsigned char>(*cursor) > 0x20)
        ++cursor;
    return String(begin, std::int32_t(cursor - begin));
}

bool parseBoolToken(const char*& cursor)
{
    if (static_cast<unsigned char>(*cursor) <= 0x20)
        return false;
    const String token = readToken(cursor);
    const char* t = token.c_str();
    return std::strcmp(t, "true") == 0 || std::strcmp(t, "True") == 0 || std::strcmp(t, "TRUE") == 0 ||
           std::strcmp(t, "1") == 0;
}

float parseFloatToken(const char*& cursor)
{
    const char* p = cursor;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    else if (!IsDigit(*p) && *p != '.' && *p != 'e' && *p != 'E')
        return 0.0f;

    std::uint32_t whole = 0;
    if (ReadShortWhole(p, whole)) {
        cursor = p;
        return negative ? -float(whole) : float(whole);
    }

    std::uint32_t digits = 0;
    float value = ReadDigitRun(p, std::numeric_limits<std::uint32_t>::max(), digits);
    if (*p == '.') {
        ++p;
        const float fraction = ReadDigitRun(p, kMaxFractionDigits, digits);
        const float scaled = fraction * kFractionScale[digits];
        value = value + scaled;
    }
    if (*p == 'e' || *p == 'E') {
        ++p;
        const std::int32_t exponent = ReadExponent(p);
        // A zero mantissa stays zero: 0 × 10^400 would otherwise be NaN.
        if (value != 0.0f) {
            const float power = float(std::pow(10.0, double(float(exponent))));
            value = value * power;
        }
    }
    cursor = p;
    return negative ? -value : value;
}

std::int32_t parseIntToken(const char*& cursor)
{
    const char* p = cursor;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    std::uint32_t whole = 0;
    if (ReadShortWhole(p, whole)) {
        cursor = p;
        return negative ? -std::int32_t(whole) : std::int32_t(whole);
    }
    return stream_truncate_to_int32(parseFloatToken(cursor));
}

std::uint32_t parseUintToken(const char*& cursor)
{
    const float value = parseFloatToken(cursor);
    if (!(value > 0.0f))
        return 0;
    if (value >= 4294967296.0f)
        return std::numeric_limits<std::uint32_t>::max();
    return std::uint32_t(value);
}

String readElementText(Reader* reader)
{
    if (reader->isSelfClosing())
        return String();
    while (reader->nextNode()) {
        const tml::XmlNodeKind kind = reader->getNodeKind();
        if (kind == tml::XmlNodeKind::Text)
            return String(reader->getCurrentText());
        if (kind == tml::XmlNodeKind::ElementEnd)
            return String();
    }
    return String();
}

std::uint32_t readBoolValues(Reader* reader, std::uint32_t n, std::uint8_t* values)
{
    return ReadIntoArray(reader, n, values, ConvertBool());
}

std::uint32_t readIntValues(Reader* reader, std::uint32_t n, std::int32_t* values)
{
    return ReadIntoArray(reader, n, values, ConvertInt());
}

std::uint32_t readUintValues(Reader* reader, std::uint32_t n, std::uint32_t* values)
{
    return ReadIntoArray(reader, n, values, ConvertUint());
}

std::uint32_t readFloatValues(Reader* reader, std::uint32_t n, float* values)
{
    return ReadIntoArray(reader, n, values, ConvertFloat());
}

std::uint32_t readNameValues(Reader* reader, std::uint32_t n, String* values)
{
    return ReadIntoArray(reader, n, values, ConvertName{false});
}

std::uint32_t readRefValues(Reader* reader, std::uint32_t n, String* values)
{
    return ReadIntoArray(reader, n, values, ConvertName{true});
}

std::uint32_t appendFloatValues(Reader* reader, std::uint32_t n, std::vector<float>& values)
{
    return AppendToVector(reader, n, values, ConvertFloat());
}

std::uint32_t appendIntValues(Reader* reader, std::uint32_t n, std::vector<std::int32_t>& values)
{
    return AppendToVector(reader, n, values, ConvertInt());
}

std::uint32_t appendBoolValues(Reader* reader, std::uint32_t n, std::vector<std::uint8_t>& values)
{
    return AppendToVector(reader, n, values, ConvertBool());
}

std::uint32_t appendNameValues(Reader* reader, std::uint32_t n, std::vector<String>& values, bool dropHash)
{
    return AppendToVector(reader, n, values, ConvertName{dropHash});
}

void skipElement(Reader* reader)
{
    if (reader->isSelfClosing())
        return;
    std::uint32_t depth = 1;
    while (reader->nextNode()) {
        const tml::XmlNodeKind kind = reader->getNodeKind();
        if (kind == tml::XmlNodeKind::Element && !reader->isSelfClosing())
            ++depth;
        else if (kind == tml::XmlNodeKind::ElementEnd && --depth == 0)
            return;
    }
}

String readRefAttribute(Reader* reader, const char* name)
{
    return DropOneHash(reader->findAttributeValue(name));
}

String readAttribute(Reader* reader, const char* name)
{
    return String(reader->findAttributeValue(name));
}

std::int32_t readIntAttribute(Reader* reader, const char* name)
{
    const char* value = reader->findAttributeValue(name);
    if (!value || !*value)
        return 0;
    errno = 0;
    const long parsed = std::strtol(value, nullptr, 10);
    if (parsed > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (parsed < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(parsed);
}

float readFloatAttribute(Reader* reader, const char* name)
{
    const char* value = reader->findAttributeValue(name);
    if (!value || !*value)
        return 0.0f;
    return parseFloatToken(value);
}

void readNameListAttribute(Reader* reader, const char* name, std::vector<String>& names)
{
    const char* cursor = reader->findAttributeValue(name);
    if (!cursor)
        return;
    for (;;) {
        while (*cursor && static_cast<unsigned char>(*cursor) <= 0x20)
            ++cursor;
        if (!*cursor)
            return;
        names.push_back(readToken(cursor));
    }
}

bool sameName(const char* readerName, const char* name)
{
    return readerName && name && std::strcmp(readerName, name) == 0;
}

} // namespace collada
} // namespace tmrender
} // namespace tme
