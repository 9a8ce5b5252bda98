#include "engine/io/CXMLReaderImpl.h"

#include "engine/io/IReadFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#endif

namespace tme {
namespace tml {

void XmlTextRelease::operator()(void* text) const
{
#if defined(__unix__) || defined(__APPLE__)
    if (mapping) {
        munmap(mapping, mappedBytes);
        return;
    }
#endif
    std::free(text);
}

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

// Loads a source's text as characters C, one per unit of the source, decoding each piece as it
// is read: no copy of the whole text is made, and no part of the buffer is filled twice. The
// buffer grows with the bytes actually delivered, never past what the source announced.
template <typename C>
class TextLoader
{
public:
    TextLoader(IFileReadCallBack* source, std::size_t announced)
        : source_(source), remaining_(announced), announced_(announced)
    {
    }

    // Up to `size` bytes from the source, fewer only at its end.
    std::size_t read(unsigned char* to, std::size_t size)
    {
        std::size_t have = 0;
        while (have < size && remaining_ > 0 && !ended_) {
            const std::size_t step = std::min(size - have, remaining_);
            const std::int32_t got = source_->read(to + have, std::int32_t(step));
            if (got <= 0) {
                ended_ = true;
                break;
            }
            have += std::size_t(got);
            remaining_ -= std::size_t(got);
        }
        return have;
    }

    // Decodes `pending` (bytes already read) and the rest of the source. A last partial unit is
    // completed with zero bytes.
    void decode(const unsigned char* pending, std::size_t pendingBytes, std::size_t unitWidth, bool swap)
    {
        if (unitWidth == 1 && sizeof(C) == 1) {
            // Bytes are the characters: read straight into the text.
            append(pending, pendingBytes, unitWidth, swap);
            while (remaining_ > 0 && !ended_) {
                const std::size_t step = std::min(kStep, remaining_);
                const std::size_t got = read(reinterpret_cast<unsigned char*>(room(step)), step);
                units_ += got;
            }
            return;
        }
        std::unique_ptr<unsigned char[]> chunk(new unsigned char[kStep + 4]);
        std::copy(pending, pending + pendingBytes, chunk.get());
        std::size_t have = pendingBytes;
        for (;;) {
            have += read(chunk.get() + have, kStep + 4 - have);
            const bool last = remaining_ == 0 || ended_;
            const std::size_t whole = have / unitWidth * unitWidth;
            append(chunk.get(), whole, unitWidth, swap);
            const std::size_t left = have - whole;
            if (last) {
                if (left > 0) {
                    unsigned char unit[4] = {0, 0, 0, 0};
                    std::copy(chunk.get() + whole, chunk.get() + have, unit);
                    append(unit, unitWidth, unitWidth, swap);
                }
                return;
            }
            std::copy(chunk.get() + whole, chunk.get() + have, chunk.get());
            have = left;
        }
    }

    std::size_t units() const { return units_; }

    // The text followed by `padding` zero characters.
    std::unique_ptr<C[], XmlTextRelease> finish(std::size_t padding)
    {
        reserve(units_ + padding);
        std::fill(text_.get() + units_, text_.get() + units_ + padding, C(0));
        return std::move(text_);
    }

private:
    static constexpr std::size_t kStep = 64 * 1024;
    // Texts of this many bytes and more are loaded into a range of their own.
    static constexpr std::size_t kMappedText = 4 << 20;

    // Room for `count` more characters at the end of the text.
    C* room(std::size_t count)
    {
        reserve(units_ + count);
        return text_.get() + units_;
    }

    // Capacity for `count` characters (and the padding), growing geometrically; fresh memory is
    // left as it is until written. A long text gets the whole announced length at once in a
    // range of its own, backed by large pages where the system has them: fresh small pages
    // would be faulted in one by one on every load, which costs more than reading the text.
    void reserve(std::size_t count)
    {
        if (count <= capacity_)
            return;
        // No more characters than bytes, wherever the bytes read so far are.
        if (capacity_ == 0 && (announced_ + 8) * sizeof(C) >= kMappedText && MapText(announced_ + 8))
            return;
        const std::size_t grown =
            std::max(count, std::min(std::max<std::size_t>(capacity_ * 2, 1 << 20), units_ + remaining_ + 8));
        if (release_.mapping) // reads stop at the announced length, which the range holds
            throw std::bad_alloc();
        void* fresh = std::realloc(text_.get(), grown * sizeof(C));
        if (!fresh)
            throw std::bad_alloc();
        text_.release();
        text_.reset(static_cast<C*>(fresh));
        capacity_ = grown;
    }

    // An address range for `count` characters, aligned to large pages; false where none is had.
    bool MapText(std::size_t count)
    {
#if defined(__unix__) || defined(__APPLE__)
        constexpr std::size_t kLargePage = 2 << 20;
        const std::size_t bytes = (count * sizeof(C) + kLargePage - 1) / kLargePage * kLargePage + kLargePage;
        void* mapping = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (mapping == MAP_FAILED)
            return false;
        const std::uintptr_t at = (reinterpret_cast<std::uintptr_t>(mapping) + kLargePage - 1) / kLargePage * kLargePage;
#ifdef MADV_HUGEPAGE
        madvise(reinterpret_cast<void*>(at), bytes - kLargePage, MADV_HUGEPAGE);
#endif
        release_ = XmlTextRelease{mapping, bytes};
        text_ = std::unique_ptr<C[], XmlTextRelease>(reinterpret_cast<C*>(at), release_);
        capacity_ = (bytes - kLargePage) / sizeof(C);
        return true;
#else
        (void)count;
        return false;
#endif
    }

    // Whole units: the narrow reader keeps the low 8 bits of each, the wide one all.
    void append(const unsigned char* in, std::size_t bytes, std::size_t unitWidth, bool swap)
    {
        const std::size_t count = bytes / unitWidth;
        C* out = room(count);
        if (unitWidth == 1) {
            for (std::size_t i = 0; i < count; ++i)
                out[i] = C(in[i]);
        } else if (unitWidth == 2) {
            for (std::size_t i = 0; i < count; ++i, in += 2)
                out[i] = Narrowed(swap ? (std::uint32_t(in[0]) << 8 | in[1]) : (std::uint32_t(in[1]) << 8 | in[0]));
        } else {
            for (std::size_t i = 0; i < count; ++i, in += 4)
                out[i] = Narrowed(
                    swap ? (std::uint32_t(in[0]) << 24 | std::uint32_t(in[1]) << 16 | std::uint32_t(in[2]) << 8 | in[3])
                         : (std::uint32_t(in[3]) << 24 | std::uint32_t(in[2]) << 16 | std::uint32_t(in[1]) << 8 |
                            in[0]));
        }
        units_ += count;
    }

    static C Narrowed(std::uint32_t unit) { return sizeof(C) == 1 ? C(static_cast<unsigned char>(unit)) : C(unit); }

    IFileReadCallBack* source_;
    std::size_t remaining_;
    std::size_t announced_;
    bool ended_ = false;
    XmlTextRelease release_;
    std::unique_ptr<C[], XmlTextRelease> text_;
    std::size_t capacity_ = 0;
    std::size_t units_ = 0;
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
    TextLoader<C> loader(source, std::size_t(announced));
    unsigned char head[4] = {0, 0, 0, 0}; // the mark tests see zeros past a short text
    const std::size_t headBytes = loader.read(head, sizeof head);
    if (headBytes == 0)
        return;

    std::size_t unitWidth = 1;
    std::size_t markBytes = 0;
    if (head[0] == 0x00 && head[1] == 0x00 && head[2] == 0xFE && head[3] == 0xFF) {
        inputFormat_ = XmlTextFormat::Utf32BE, unitWidth = 4, markBytes = 4;
    } else if (head[0] == 0xFF && head[1] == 0xFE && head[2] == 0x00 && head[3] == 0x00) {
        inputFormat_ = XmlTextFormat::Utf32LE, unitWidth = 4, markBytes = 4;
    } else if (head[0] == 0xFE && head[1] == 0xFF) {
        inputFormat_ = XmlTextFormat::Utf16BE, unitWidth = 2, markBytes = 2;
    } else if (head[0] == 0xFF && head[1] == 0xFE) {
        inputFormat_ = XmlTextFormat::Utf16LE, unitWidth = 2, markBytes = 2;
    } else if (head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) {
        inputFormat_ = XmlTextFormat::Utf8, unitWidth = 1, markBytes = 3;
    } else {
        inputFormat_ = XmlTextFormat::Ascii;
    }
    const bool swap = LittleEndianClass(inputFormat_) != LittleEndianClass(outputFormat_);
    const std::size_t kept = std::min(markBytes, headBytes);
    loader.decode(head + kept, headBytes - kept, unitWidth, swap);
    textBuffer_ = loader.finish(kZeroPadding);
    textStart_ = textBuffer_.get();
    textLength_ = std::int32_t(
        std::min<std::size_t>(loader.units() + kZeroPadding, std::numeric_limits<std::int32_t>::max()));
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
