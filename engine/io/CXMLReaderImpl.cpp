#include "engine/io/CXMLReaderImpl.h"

#include "engine/io/IReadFile.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace tme {
namespace tml {

namespace {

// Zero characters after the text: at least one whole unit of the source, and enough for the
// look-ahead of every scan to stay inside the buffer.
constexpr std::size_t kZeroPadding = 4;

template <typename C>
bool IsWhitespace(C c)
{
    return c == C(' ') || c == C('\t') || c == C('\n') || c == C('\r');
}

template <typename C>
const C* SkipTo(const C* p, C wanted)
{
    while (*p && *p != wanted)
        ++p;
    return p;
}

bool LittleEndianClass(XmlTextFormat format)
{
    return format != XmlTextFormat::Utf16BE && format != XmlTextFormat::Utf32BE;
}

// Reads the file through the callback interface the reader loads from.
class CTmXMLFileReadCallBack : public IFileReadCallBack
{
public:
    explicit CTmXMLFileReadCallBack(IReadFile* file) : file_(file) { file_->addReference(); }
    ~CTmXMLFileReadCallBack() override { file_->releaseReference(); }
    std::int32_t read(void* buffer, std::int32_t sizeToRead) override { return file_->read(buffer, sizeToRead); }
    std::int32_t getSize() const override { return file_->getSize(); }

private:
    IReadFile* file_;
};

template <typename C>
const char* const* EntityLiterals()
{
    static const char* const literals[] = {"&amp;", "<lt;", ">gt;", "\"quot;", "'apos;"};
    return literals;
}

} // namespace

template <typename C, typename Base>
CXMLReaderImpl<C, Base>::CXMLReaderImpl(IFileReadCallBack* source)
    : outputFormat_(sizeof(C) == 1 ? XmlTextFormat::Utf8 : XmlTextFormat::Utf32LE)
{
    LoadText(source);
    for (int i = 0; i < 5; ++i) {
        string<C> entity;
        entity = EntityLiterals<C>()[i];
        entityTable_.append(entity);
    }
    cursor_ = textStart_;
}

template <typename C, typename Base>
void CXMLReaderImpl<C, Base>::LoadText(IFileReadCallBack* source)
{
    const std::int32_t announced = source->getSize();
    if (announced < 0)
        return;
    // Read in growing steps, so that memory follows the bytes actually delivered, not a size
    // that the source may overstate.
    std::vector<unsigned char> raw;
    const std::size_t wanted = std::size_t(announced);
    while (raw.size() < wanted) {
        const std::size_t have = raw.size();
        const std::size_t step = std::min(wanted - have, std::max<std::size_t>(have, 1 << 20));
        raw.resize(have + step);
        const std::int32_t got = source->read(raw.data() + have, std::int32_t(step));
        raw.resize(have + std::size_t(got > 0 ? got : 0));
        if (got <= 0)
            break;
    }
    if (raw.empty())
        return;
    const std::size_t size = raw.size();
    raw.resize(size + 8, 0); // room for the mark tests and a partial last unit
    const unsigned char* bytes = raw.data();

    std::size_t unitWidth = 1;
    std::size_t markBytes = 0;
    if (bytes[0] == 0x00 && bytes[1] == 0x00 && bytes[2] == 0xFE && bytes[3] == 0xFF) {
        inputFormat_ = XmlTextFormat::Utf32BE, unitWidth = 4, markBytes = 4;
    } else if (bytes[0] == 0xFF && bytes[1] == 0xFE && bytes[2] == 0x00 && bytes[3] == 0x00) {
        inputFormat_ = XmlTextFormat::Utf32LE, unitWidth = 4, markBytes = 4;
    } else if (bytes[0] == 0xFE && bytes[1] == 0xFF) {
        inputFormat_ = XmlTextFormat::Utf16BE, unitWidth = 2, markBytes = 2;
    } else if (bytes[0] == 0xFF && bytes[1] == 0xFE) {
        inputFormat_ = XmlTextFormat::Utf16LE, unitWidth = 2, markBytes = 2;
    } else if (bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        inputFormat_ = XmlTextFormat::Utf8, unitWidth = 1, markBytes = 3;
    } else {
        inputFormat_ = XmlTextFormat::Ascii;
    }
    const std::size_t dataBytes = size > markBytes ? size - markBytes : 0;
    const std::size_t units = (dataBytes + unitWidth - 1) / unitWidth;
    const bool swap = LittleEndianClass(inputFormat_) != LittleEndianClass(outputFormat_);

    textBuffer_.reset(new C[units + kZeroPadding]());
    C* out = textBuffer_.get();
    const unsigned char* in = bytes + markBytes;
    for (std::size_t i = 0; i < units; ++i, in += unitWidth) {
        std::uint32_t unit;
        if (unitWidth == 1)
            unit = in[0];
        else if (unitWidth == 2)
            unit = swap ? (std::uint32_t(in[0]) << 8 | in[1]) : (std::uint32_t(in[1]) << 8 | in[0]);
        else
            unit = swap ? (std::uint32_t(in[0]) << 24 | std::uint32_t(in[1]) << 16 | std::uint32_t(in[2]) << 8 | in[3])
                        : (std::uint32_t(in[3]) << 24 | std::uint32_t(in[2]) << 16 | std::uint32_t(in[1]) << 8 | in[0]);
        // One unit, one character: the narrow reader keeps the low 8 bits, the wide one all.
        out[i] = sizeof(C) == 1 ? C(static_cast<unsigned char>(unit)) : C(unit);
    }
    textStart_ = out;
    textLength_ = std::int32_t(std::min<std::size_t>(units + kZeroPadding, std::numeric_limits<std::int32_t>::max()));
}

template <typename C, typename Base>
bool CXMLReaderImpl<C, Base>::nextNode()
{
    if (!cursor_ || std::uint32_t(cursor_ - textStart_) >= std::uint32_t(textLength_ - 1) || *cursor_ == 0)
        return false;

    const C* start = cursor_;
    const C* open = SkipTo(start, C('<'));
    cursor_ = const_cast<C*>(open);
    if (*open == 0)
        return false;

    const std::ptrdiff_t passed = open - start;
    if (passed > 0) {
        bool dropped = passed <= 2;
        for (const C* p = start; dropped && p < open; ++p)
            dropped = IsWhitespace(*p);
        if (!dropped) {
            ExpandEntitiesInto(currentName_, start, open);
            nodeKind_ = XmlNodeKind::Text;
            return true;
        }
    }

    ++cursor_;
    if (*cursor_ == C('/'))
        ParseClosingTag();
    else if (*cursor_ == C('?'))
        ParseInstruction();
    else if (*cursor_ == C('!') && cursor_[1] == C('['))
        ParseCData();
    else if (*cursor_ == C('!'))
        ParseComment();
    else
        ParseElement();
    return true;
}

template <typename C, typename Base>
void CXMLReaderImpl<C, Base>::ParseElement()
{
    nodeKind_ = XmlNodeKind::Element;
    selfClosing_ = false;
    attributeCount_ = 0;

    const C* nameBegin = cursor_;
    const C* p = nameBegin;
    while (*p && *p != C('>') && !IsWhitespace(*p))
        ++p;
    const C* nameEnd = p;

    while (*p != C('>')) {
        if (*p == 0)
            return AbandonElement(p);
        if (IsWhitespace(*p)) {
            ++p;
            continue;
        }
        if (*p == C('/')) {
            ++p;
            selfClosing_ = true;
            break;
        }
        const C* attrName = p;
        while (*p && *p != C('=') && !IsWhitespace(*p))
            ++p;
        if (*p == 0)
            return AbandonElement(p);
        const C* attrNameEnd = p;
        ++p; // the character that ended the name
        while (*p && *p != C('"') && *p != C('\''))
            ++p;
        if (*p == 0)
            return AbandonElement(p);
        const C quote = *p++;
        const C* value = p;
        p = SkipTo(p, quote);
        if (*p == 0)
            return AbandonElement(p);
        // Records past the count are kept from earlier elements and written over in place.
        if (attributeCount_ == attributes_.size())
            attributes_.append(SAttribute());
        SAttribute& attribute = attributes_[attributeCount_++];
        AssignInPlace(attribute.name, attrName, attrNameEnd);
        ExpandEntitiesInto(attribute.value, value, p);
        ++p; // the closing quote
    }

    if (nameEnd > nameBegin && nameEnd[-1] == C('/')) {
        --nameEnd;
        selfClosing_ = true;
    }
    AssignInPlace(currentName_, nameBegin, nameEnd);
    cursor_ = const_cast<C*>(*p ? p + 1 : p);
}

template <typename C, typename Base>
void CXMLReaderImpl<C, Base>::ParseClosingTag()
{
    nodeKind_ = XmlNodeKind::ElementEnd;
    selfClosing_ = false;
    attributeCount_ = 0;
    const C* name = cursor_ + 1;
    const C* close = SkipTo(name, C('>'));
    AssignInPlace(currentName_, name, close);
    cursor_ = const_cast<C*>(*close ? close + 1 : close);
}

template <typename C, typename Base>
void CXMLReaderImpl<C, Base>::ParseInstruction()
{
    nodeKind_ = XmlNodeKind::Instruction;
    const C* close = SkipTo<C>(cursor_, C('>'));
    cursor_ = const_cast<C*>(*close ? close + 1 : close);
}

template <typename C, typename Base>
void CXMLReaderImpl<C, Base>::ParseCData()
{
    nodeKind_ = XmlNodeKind::CData;
    // Over "![CDATA[" (not compared), stopping at the end of the text.
    const C* p = cursor_;
    for (int i = 0; i < 8 && *p; ++i)
        ++p;
    cursor_ = const_cast<C*>(p);
    if (*p == 0)
        return;
    // The two characters before a ">" lie within the eight just passed at the latest.
    const C* contentBegin = p;
    for (; *p; ++p) {
        if (*p == C('>') && p[-1] == C(']') && p[-2] == C(']')) {
            const std::ptrdiff_t length = (p - 2) - contentBegin;
            AssignInPlace(currentName_, contentBegin, length > 0 ? p - 2 : contentBegin);
            cursor_ = const_cast<C*>(p + 1);
            return;
        }
    }
    AssignInPlace(currentName_, p, p);
    cursor_ = const_cast<C*>(p);
}

template <typename C, typename Base>
void CXMLReaderImpl<C, Base>::ParseComment()
{
    nodeKind_ = XmlNodeKind::Comment;
    const C* bang = cursor_;
    const C* p = bang + 1;
    int depth = 1;
    for (; *p; ++p) {
        if (*p == C('<'))
            ++depth;
        else if (*p == C('>') && --depth == 0)
            break;
    }
    // The text between the two characters after "<!" and the two before ">"; empty when they
    // overlap, so nothing outside the construct is taken.
    const C* begin = bang + 3;
    const C* end = p - 2;
    const std::ptrdiff_t length = end - begin;
    AssignInPlace(currentName_, begin, length > 0 ? end : begin);
    cursor_ = const_cast<C*>(*p ? p + 1 : p);
}

template <typename C, typename Base>
void CXMLReaderImpl<C, Base>::AssignInPlace(string<C>& target, const C* begin, const C* end)
{
    const std::uint32_t length = std::uint32_t(end - begin);
    target.reserve(length + 1);
    C* data = target.data();
    std::copy(begin, end, data);
    data[length] = C(0);
    target.validate();
}

template <typename C, typename Base>
void CXMLReaderImpl<C, Base>::ExpandEntitiesInto(string<C>& target, const C* begin, const C* end) const
{
    const std::int32_t size = std::int32_t(end - begin);
    std::int32_t pos = 0;
    while (pos < size && begin[pos] != C('&'))
        ++pos;
    if (pos == size)
        return AssignInPlace(target, begin, end);

    // Replacements are never longer than the entities they replace.
    string<C> result;
    result.reserve(std::uint32_t(size) + 1);
    std::int32_t kept = 0;
    while (pos < size && pos < size - 2) {
        bool matched = false;
        for (std::uint32_t e = 0; e < entityTable_.size() && !matched; ++e) {
            const string<C>& entity = entityTable_[e];
            const std::int32_t nameLength = std::int32_t(entity.size()) - 1;
            if (pos + 1 + nameLength > size)
                continue;
            if (std::equal(entity.c_str() + 1, entity.c_str() + 1 + nameLength, begin + pos + 1)) {
                result.append(string<C>(begin + kept, pos - kept));
                result.append(entity[0]);
                pos += nameLength + 1;
                matched = true;
            }
        }
        if (!matched) {
            result.append(string<C>(begin + kept, pos + 1 - kept));
            pos += 1;
        }
        kept = pos;
        while (pos < size && begin[pos] != C('&'))
            ++pos;
    }
    result.append(string<C>(begin + kept, size - kept));
    target = result;
}

template <typename C, typename Base>
const C* CXMLReaderImpl<C, Base>::getAttributeNameAt(std::int32_t index) const
{
    return std::uint32_t(index) < attributeCount_ ? attributes_[std::uint32_t(index)].name.c_str() : nullptr;
}

template <typename C, typename Base>
const C* CXMLReaderImpl<C, Base>::getAttributeValueAt(std::int32_t index) const
{
    return std::uint32_t(index) < attributeCount_ ? attributes_[std::uint32_t(index)].value.c_str() : nullptr;
}

template <typename C, typename Base>
const C* CXMLReaderImpl<C, Base>::findAttributeValue(const C* name) const
{
    if (!name)
        return nullptr;
    for (std::uint32_t i = 0; i < attributeCount_; ++i) {
        // Same characters and same length, case included.
        const C* a = attributes_[i].name.c_str();
        const C* b = name;
        while (*a && *a == *b)
            ++a, ++b;
        if (*a == 0 && *b == 0)
            return attributes_[i].value.c_str();
    }
    return nullptr;
}

template <typename C, typename Base>
const C* CXMLReaderImpl<C, Base>::findAttributeValueOrEmpty(const C* name) const
{
    const C* value = findAttributeValue(name);
    return value ? value : emptyText_.c_str();
}

namespace {

std::int32_t Truncate(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(value);
}

} // namespace

template <typename C, typename Base>
float CXMLReaderImpl<C, Base>::ParseFloat(const C* value) const
{
    if (!value)
        return 0.0f;
    // The number in 8-bit characters (the wide reader keeps each character's low 8 bits).
    std::size_t length = 0;
    while (value[length])
        ++length;
    std::vector<char> narrow(length + 1, 0);
    for (std::size_t i = 0; i < length; ++i)
        narrow[i] = char(static_cast<unsigned char>(value[i]));
    return fastParseFloat(narrow.data());
}

template <typename C, typename Base>
float CXMLReaderImpl<C, Base>::findAttributeFloat(const C* name) const
{
    return ParseFloat(findAttributeValue(name));
}

template <typename C, typename Base>
float CXMLReaderImpl<C, Base>::getAttributeFloatAt(std::int32_t index) const
{
    return ParseFloat(getAttributeValueAt(index));
}

template <typename C, typename Base>
std::int32_t CXMLReaderImpl<C, Base>::findAttributeInt(const C* name) const
{
    return Truncate(this->findAttributeFloat(name));
}

template <typename C, typename Base>
std::int32_t CXMLReaderImpl<C, Base>::getAttributeIntAt(std::int32_t index) const
{
    return Truncate(this->getAttributeFloatAt(index));
}

template class CXMLReaderImpl<char, IReferenceCounted>;
template class CXMLReaderImpl<wchar_t, IReferenceCounted>;

namespace {

template <typename C>
CXMLReaderImpl<C, IReferenceCounted>* CreateReader(IReadFile* file)
{
    if (!file)
        return nullptr;
    CTmXMLFileReadCallBack source(file);
    return new CXMLReaderImpl<C, IReferenceCounted>(&source);
}

// Digits into an unsigned 32-bit value while it stays small, then into a float; stops after a
// digit that takes the float past the largest finite value. Digits beyond `maxDigits` are
// consumed but ignored. Answers the value and moves `p` past the digits consumed.
float ParseDigits(const char*& p, int maxDigits, int& digitsUsed)
{
    std::uint32_t whole = 0;
    digitsUsed = 0;
    while (*p >= '0' && *p <= '9' && whole <= 429496718u && digitsUsed < maxDigits) {
        whole = whole * 10 + std::uint32_t(*p - '0');
        ++p;
        ++digitsUsed;
    }
    float value = float(whole);
    while (*p >= '0' && *p <= '9') {
        if (digitsUsed < maxDigits) {
            value = value * 10.0f + float(*p - '0');
            ++digitsUsed;
        }
        ++p;
        if (value > std::numeric_limits<float>::max())
            break;
    }
    return value;
}

} // namespace

IXMLReaderUTF8* createCharXMLReader(IReadFile* file)
{
    return CreateReader<char>(file);
}

IXMLReaderUTF32* createWideXMLReader(IReadFile* file)
{
    return CreateReader<wchar_t>(file);
}

float fastParseFloat(const char* text)
{
    if (!text)
        return 0.0f;
    // 10 to the power -k for k fraction digits; digits past the last entry are not counted.
    static const float kScale[17] = {0.0f,  1e-1f,  1e-2f,  1e-3f,  1e-4f,  1e-5f,  1e-6f,  1e-7f, 1e-8f,
                                     1e-9f, 1e-10f, 1e-11f, 1e-12f, 1e-13f, 1e-14f, 1e-15f, 1e-16f};
    const char* p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    int used = 0;
    float value = ParseDigits(p, std::numeric_limits<int>::max(), used);
    if (*p == '.') {
        ++p;
        const float fraction = ParseDigits(p, 16, used);
        value += fraction * kScale[used];
    }
    if (*p == 'e' || *p == 'E') {
        ++p;
        bool negativeExponent = false;
        if (*p == '-') {
            negativeExponent = true;
            ++p;
        } else if (*p == '+') {
            ++p;
        }
        std::int32_t exponent = 0;
        while (*p >= '0' && *p <= '9') {
            if (exponent > (std::numeric_limits<std::int32_t>::max() - 9) / 10) {
                exponent = std::numeric_limits<std::int32_t>::max();
                break;
            }
            exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        if (negativeExponent)
            exponent = -exponent;
        // Beyond ±100 every float result is already 0 or infinite.
        const int clamped = exponent > 100 ? 100 : exponent < -100 ? -100 : int(exponent);
        const double scaled = double(value) * std::pow(10.0, double(clamped));
        const double limit = std::numeric_limits<float>::max();
        value = scaled > limit ? std::numeric_limits<float>::infinity() : float(scaled);
    }
    return negative ? -value : value;
}

} // namespace tml
} // namespace tme
