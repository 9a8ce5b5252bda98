#include "engine/scene/CTextureFont.h"

#include "data/unicore/text.h"
#include "engine/render/IRender.h"
#include "engine/render/ITexture2d.h"

#include <boost/lexical_cast.hpp>
#include <boost/make_shared.hpp>
#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <typeinfo>

namespace tme {
namespace tmrender {

namespace {

using tinyxml2::XMLElement;

constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();

std::int32_t saturate(std::int64_t value)
{
    return std::int32_t(std::min(std::max(value, Int32Min), Int32Max));
}

// A float rounded to an integer, halves away from zero, saturating at the 32-bit limits.
std::int32_t roundHalfAway(float value)
{
    const float r = value < 0 ? value - 0.5f : value + 0.5f;
    if (!(r > float(Int32Min)))
        return r != r ? 0 : std::int32_t(Int32Min);
    if (r >= float(Int32Max))
        return std::int32_t(Int32Max);
    return std::int32_t(r);
}

// Truncation toward zero, saturating (NaN gives 0).
std::int32_t truncateSaturated(double value)
{
    if (value != value)
        return 0;
    return saturate(std::int64_t(std::max(std::min(value, double(Int32Max)), double(Int32Min))));
}

// An optional "-" and decimal digits; the empty text and a lone "-" read as 0. Anything else,
// or a value beyond 32 bits, is not a number of the descriptor.
std::int32_t readInteger(const char* text)
{
    const char* p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    std::int64_t value = 0;
    for (; *p != 0; ++p) {
        if (*p < '0' || *p > '9')
            throw boost::bad_lexical_cast(typeid(std::string), typeid(std::int32_t));
        value = value * 10 + (*p - '0');
        if (value > Int32Max + 1)
            throw boost::bad_lexical_cast(typeid(std::string), typeid(std::int32_t));
    }
    value = negative ? -value : value;
    if (value > Int32Max)
        throw boost::bad_lexical_cast(typeid(std::string), typeid(std::int32_t));
    return std::int32_t(value);
}

std::int32_t attribute(const XMLElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    if (text == nullptr)
        throw std::logic_error(std::string("Missing attribute \"") + name + "\" of \"" + element.Name() + "\"");
    return readInteger(text);
}

// The character of a descriptor key: its low 16 bits as a UTF-16 unit, followed, when that is a
// high surrogate, by its high 16 bits.
unsigned characterKey(std::int32_t value)
{
    const auto bits = std::uint32_t(value);
    const unsigned short units[3] = {static_cast<unsigned short>(bits & 0xFFFF),
                                     static_cast<unsigned short>(bits >> 16), 0};
    unsigned short text[3] = {units[0], 0, 0};
    if (units[0] >= 0xD800 && units[0] <= 0xDBFF)
        text[1] = units[1];
    const std::wstring decoded = unicore::utf16_to_utf32(text);
    if (decoded.empty())
        throw std::out_of_range("basic_string::at");
    return unsigned(decoded[0]);
}

std::vector<std::int32_t> readPadding(const char* text)
{
    std::vector<std::int32_t> values;
    std::string token;
    for (const char* p = text;; ++p) {
        const bool separator = *p == 0 || *p == ',' || std::isspace(static_cast<unsigned char>(*p));
        if (!separator) {
            token += *p;
            continue;
        }
        if (!token.empty())
            values.push_back(readInteger(token.c_str()));
        token.clear();
        if (*p == 0)
            break;
    }
    values.resize(4, 0);
    return values;
}

float ratio(std::int64_t value, std::int32_t divisor)
{
    return divisor == 0 ? 0.0f : float(value) / float(divisor);
}

void setCorners(float uv[8], std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                const tmmath::vector2i& size)
{
    const float uL = ratio(left, size.x), uR = ratio(right, size.x);
    const float vT = ratio(top, size.y), vB = ratio(bottom, size.y);
    const float corners[8] = {uL, vT, uR, vT, uL, vB, uR, vB};
    std::copy(corners, corners + 8, uv);
}

// A glyph of the font image drawn at a pen position in a colour.
class CTextureLetter : public ITextureLetter
{
public:
    CTextureLetter(const CTextureFont::one_symbol& glyph, const TInterface<ISurface>& image, std::uint32_t color)
        : glyphRect_{glyph.left, glyph.top, glyph.right, glyph.bottom}, color_{color}, fontImage_(image),
          xadvance_(glyph.xadvance)
    {
        const std::int64_t width = std::int64_t(glyph.right) - glyph.left;
        const std::int64_t height = std::int64_t(glyph.bottom) - glyph.top;
        anchorX_ = width == 0 ? 0.0f : -float(glyph.xoffset) / float(width);
        anchorY_ = height == 0 ? 0.0f : -float(glyph.yoffset) / float(height);
    }
    float advance() override { return float(xadvance_); }
    void setPosition(const tmmath::vector2i& pen) override { pen_ = pen; }
    void refresh() override {}
    void drawTo(ISurface* target) override
    {
        if (!fontImage_ || target == nullptr)
            return;
        const float width = float(std::int64_t(glyphRect_.maxX) - glyphRect_.minX);
        const float height = float(std::int64_t(glyphRect_.maxY) - glyphRect_.minY);
        const tmmath::vector2i at{roundHalfAway(float(pen_.x) - width * anchorX_),
                                  roundHalfAway(float(pen_.y) - height * anchorY_)};
        fontImage_->blendTo(target, at, glyphRect_, &color_);
    }

private:
    tmmath::rect2i glyphRect_;
    float anchorX_ = 0, anchorY_ = 0;
    tmmath::vector2i pen_{0, 0};
    tmmath::CPremultipliedColor color_;
    TInterface<ISurface> fontImage_;
    std::int32_t xadvance_;
};

} // namespace

void splitTextLines(const std::wstring& text, std::vector<std::wstring>& lines)
{
    lines.clear();
    std::wstring current;
    for (std::size_t i = 0; i < text.size() && text[i] != 0; ++i) {
        const wchar_t c = text[i];
        if (c != L'\r' && c != L'\n') {
            current += c;
            continue;
        }
        if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            ++i;
        lines.push_back(current);
        current.clear();
    }
    lines.push_back(current);
}

CTextureFont::CTextureFont(tml::IReadFile* descriptor, ISurface* image) : image_(image)
{
    if (descriptor != nullptr)
        readDescriptor(descriptor);
    if (const one_symbol* m = glyph(77))
        emWidth_ = saturate(std::int64_t(m->xoffset) + m->xadvance);
    if (const one_symbol* space = glyph(32))
        std::copy(space->uv, space->uv + 8, blankUV_);
    else
        findBlankArea();
}

CTextureFont::~CTextureFont() = default;

void CTextureFont::readDescriptor(tml::IReadFile* descriptor)
{
    // Only the bytes actually read are parsed: a short read ends the text there.
    std::vector<char> text(std::size_t(std::max(descriptor->getSize(), 0)) + 1, 0);
    const std::int32_t got = descriptor->read(text.data(), std::int32_t(text.size() - 1));
    text[std::size_t(std::max(got, 0))] = 0;
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(text.data()) != tinyxml2::XML_SUCCESS)
        return;
    const XMLElement* font = document.FirstChildElement("font");
    if (font == nullptr)
        throw std::runtime_error("No font element");
    readFont(*font);
}

void CTextureFont::readFont(const XMLElement& font)
{
    maxGlyphHeight_ = 0;
    fontSize_ = 0;
    metrics_ = FontMetrics();
    if (const XMLElement* info = font.FirstChildElement("info")) {
        const char* padding = info->Attribute("padding");
        if (padding == nullptr)
            throw std::logic_error("Missing attribute \"padding\" of \"info\"");
        const std::vector<std::int32_t> pads = readPadding(padding);
        metrics_.padTop = pads[0];
        metrics_.padRight = pads[1];
        metrics_.padBottom = pads[2];
        metrics_.padLeft = pads[3];
        fontSize_ = saturate(std::abs(std::int64_t(attribute(*info, "size"))));
    }
    if (const XMLElement* common = font.FirstChildElement("common")) {
        lineHeight_ = attribute(*common, "lineHeight");
        metrics_.baseline = float(attribute(*common, "base"));
    }
    if (const XMLElement* chars = font.FirstChildElement("chars"))
        readGlyphs(*chars);
    if (const XMLElement* kernings = font.FirstChildElement("kernings"))
        readKernings(*kernings);
    const one_symbol* space = glyph(32);
    spaceAdvance_ = space ? space->xadvance : maxGlyphHeight_ / 2;
    if (const one_symbol* x = glyph(120)) {
        const float xHeight =
            float(std::int64_t(x->bottom) - x->top - metrics_.padTop - metrics_.padBottom);
        metrics_.xTop = metrics_.baseline - xHeight;
        metrics_.xMiddle = metrics_.baseline - xHeight * 0.5f;
    }
}

void CTextureFont::readGlyphs(const XMLElement& chars)
{
    const tmmath::vector2i imageSize = getImageSize();
    for (const XMLElement* c = chars.FirstChildElement("char"); c != nullptr; c = c->NextSiblingElement("char")) {
        const unsigned key = characterKey(attribute(*c, "id"));
        auto symbol = boost::make_shared<one_symbol>();
        symbol->left = attribute(*c, "x");
        symbol->top = attribute(*c, "y");
        const std::int32_t width = attribute(*c, "width");
        const std::int32_t height = attribute(*c, "height");
        maxGlyphHeight_ = std::max(maxGlyphHeight_, height);
        symbol->xoffset = attribute(*c, "xoffset");
        symbol->yoffset = attribute(*c, "yoffset");
        symbol->xadvance = attribute(*c, "xadvance");
        const std::int64_t right = std::int64_t(symbol->left) + width;
        const std::int64_t bottom = std::int64_t(symbol->top) + height;
        if (right != saturate(right) || bottom != saturate(bottom))
            throw std::runtime_error("Glyph box out of range");
        symbol->right = std::int32_t(right);
        symbol->bottom = std::int32_t(bottom);
        setCorners(symbol->uv, symbol->left, symbol->top, right, bottom, imageSize);
        glyphs_.emplace(key, symbol);
    }
}

void CTextureFont::readKernings(const XMLElement& kernings)
{
    for (const XMLElement* k = kernings.FirstChildElement("kerning"); k != nullptr;
         k = k->NextSiblingElement("kerning")) {
        const std::int32_t amount = attribute(*k, "amount");
        const unsigned first = characterKey(attribute(*k, "first"));
        const unsigned second = characterKey(attribute(*k, "second"));
        kernings_[first][second] = amount;
    }
}

void CTextureFont::findBlankArea()
{
    if (!image_)
        return;
    const tmmath::vector2i size = image_->getSize();
    const auto* pixels = static_cast<const unsigned char*>(image_->lock());
    if (pixels == nullptr)
        return;
    const std::size_t pitch = image_->getPitch();
    auto blank = [&](int x, int y) {
        for (int row = y; row < y + 4; ++row)
            for (int column = x; column < x + 4; ++column)
                if (pixels[std::size_t(row) * pitch + std::size_t(column)] != 0)
                    return false;
        return true;
    };
    for (int x = 0; x + 4 < size.x; ++x)
        for (int y = 0; y + 4 < size.y; ++y)
            if (pixels[std::size_t(y) * pitch + std::size_t(x)] == 0 && blank(x, y))
                setCorners(blankUV_, x, y, std::int64_t(x) + 4, std::int64_t(y) + 4, size);
    image_->unlock();
}

const CTextureFont::one_symbol* CTextureFont::glyph(unsigned code) const
{
    const auto hit = glyphs_.find(code);
    return hit == glyphs_.end() ? nullptr : hit->second.get();
}

bool CTextureFont::hasGlyph(unsigned code) const
{
    return glyph(code) != nullptr;
}

CTextureFont::GlyphInfo CTextureFont::getGlyph(unsigned code) const
{
    GlyphInfo info{};
    const one_symbol* g = glyph(code);
    if (g == nullptr) {
        std::copy(blankUV_, blankUV_ + 8, info.uv);
        info.width = spaceAdvance_;
        info.height = 2;
        info.xadvance = spaceAdvance_;
        return info;
    }
    std::copy(g->uv, g->uv + 8, info.uv);
    info.width = saturate(std::int64_t(g->right) - g->left);
    info.height = saturate(std::int64_t(g->bottom) - g->top);
    info.xoffset = g->xoffset;
    info.yoffset = g->yoffset;
    info.xadvance = g->xadvance;
    return info;
}

std::int32_t CTextureFont::getKerning(unsigned first, unsigned second) const
{
    const auto row = kernings_.find(first);
    if (row == kernings_.end())
        return 0;
    const auto hit = row->second.find(second);
    return hit == row->second.end() ? 0 : hit->second;
}

boost::shared_ptr<ILetter> CTextureFont::getLetter(unsigned code, const tmmath::CPremultipliedColor* color) const
{
    const one_symbol* g = glyph(code);
    if (g == nullptr)
        return boost::shared_ptr<ILetter>();
    return boost::make_shared<CTextureLetter>(*g, image_, color ? color->value : 0xFFFFFFFFu);
}

std::int32_t CTextureFont::letterSpacingPixels(const float* factor) const
{
    return roundHalfAway(float(emWidth_) * (factor ? *factor : 0.0f));
}

tmmath::vector2i CTextureFont::getImageSize() const
{
    return image_ ? image_->getSize() : tmmath::vector2i{0, 0};
}

TInterface<ITexture2d> CTextureFont::getTexture(IRender* render)
{
    if (texture_ || !image_ || render == nullptr)
        return texture_;
    texture_ = render->createTexture(image_.get(), 0, 0);
    if (!texture_)
        return texture_;
    const tmmath::vector2i textureSize{texture_->size()[0], texture_->size()[1]};
    for (auto& entry : glyphs_) {
        one_symbol& g = *entry.second;
        setCorners(g.uv, g.left, g.top, g.right, g.bottom, textureSize);
    }
    const tmmath::vector2i imageSize = getImageSize();
    for (int k = 0; k < 8; k += 2) {
        blankUV_[k] *= ratio(imageSize.x, textureSize.x);
        blankUV_[k + 1] *= ratio(imageSize.y, textureSize.y);
    }
    return texture_;
}

tmmath::vector2r CTextureFont::measure(const std::wstring& text, float lineSpacing, float letterSpacing)
{
    const std::int64_t spacing = truncateSaturated(0.5f + float(emWidth_) * letterSpacing);
    const std::int64_t lineStep = truncateSaturated(double(float(lineHeight_) * lineSpacing) + 0.5);
    std::int64_t lineY = 0, maxWidth = 0, minY = Int32Max, maxY = Int32Min;
    std::vector<std::wstring> lines;
    splitTextLines(text, lines);
    for (const std::wstring& line : lines) {
        std::int64_t pen = 0, minX = Int32Max, maxX = Int32Min;
        unsigned previous = 0;
        bool first = true;
        for (const wchar_t ch : line) {
            const auto c = unsigned(ch);
            const one_symbol* g = c == 32 ? nullptr : glyph(c);
            if (g != nullptr) {
                if (!first)
                    pen += getKerning(previous, c);
                const std::int64_t gx = pen + g->xoffset;
                minX = std::min(minX, gx);
                maxX = std::max(maxX, gx + (std::int64_t(g->right) - g->left));
                const std::int64_t gy = lineY + g->yoffset;
                minY = std::min(minY, gy);
                maxY = std::max(maxY, gy + (std::int64_t(g->bottom) - g->top));
                pen += spacing + g->xadvance;
            } else {
                minX = std::min(minX, pen);
                pen += spaceAdvance_;
                maxX = std::max(maxX, pen);
                pen += spacing;
            }
            previous = c;
            first = false;
        }
        if (minX < maxX)
            maxWidth = std::max(maxWidth, maxX - minX);
        lineY += lineStep;
    }
    if (minY >= maxY)
        return {0.0f, 0.0f};
    return {float(maxWidth), float(maxY - minY)};
}

tmmath::vector2r CTextureFont::measureLine(const std::wstring& line, unsigned previousCode,
                                           const float* letterSpacing) const
{
    const std::int64_t spacing = letterSpacingPixels(letterSpacing);
    std::int64_t pen = 0, minPen = Int32Max, maxX = Int32Min, maxY = Int32Min, minY = Int32Max;
    unsigned previous = previousCode;
    for (const wchar_t ch : line) {
        const auto c = unsigned(ch);
        minPen = std::min(minPen, pen);
        if (const one_symbol* g = glyph(c)) {
            const std::int64_t k = getKerning(previous, c);
            maxX = std::max(maxX, pen + g->xadvance + k);
            maxY = std::max(maxY, g->yoffset + (std::int64_t(g->bottom) - g->top));
            minY = std::min(minY, std::int64_t(g->yoffset));
            pen += spacing + g->xadvance + k;
        } else {
            maxX = std::max(maxX, pen + spaceAdvance_);
            pen += spaceAdvance_ + spacing;
        }
        previous = c;
    }
    const float width = minPen >= maxX ? 0.0f : float(std::max<std::int64_t>(maxX - minPen, 0));
    if (minY >= maxY)
        return {0.0f, 0.0f};
    return {width, float(maxY - minY)};
}

} // namespace tmrender
} // namespace tme
