#pragma once

#include "engine/io/IReadFile.h"
#include "engine/scene/ISurface.h"

#include <boost/shared_ptr.hpp>
#include <boost/unordered_map.hpp>

#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace tme {
namespace tmrender {

class IRender;
class ITexture2d;

// A font the engine lays text out with. Held through boost::shared_ptr.
class IFont
{
public:
    virtual ~IFont() = default;
    // (width, height) in image pixels of `text` with its line breaks; `lineSpacing` scales the line
    // height, `letterSpacing` is in units of the font's em width.
    virtual tmmath::vector2r measure(const std::wstring& text, float lineSpacing, float letterSpacing) = 0;
    virtual float getLineHeight() = 0;
    virtual float getSpaceWidth() = 0;
};

// One glyph drawn at a pen position.
class ILetter
{
public:
    virtual ~ILetter() = default;
    virtual float advance() = 0;
    virtual void setPosition(const tmmath::vector2i& pen) = 0;
    virtual void refresh() = 0;
};

class ITextureLetter : public ILetter
{
public:
    // Blends the glyph in the letter's colour into `target`.
    virtual void drawTo(ISurface* target) = 0;
};

// Splits `text` at CR LF, lone CR and lone LF, up to its first zero character. The text after
// the last break is always a line, so an empty text gives one empty line.
void splitTextLines(const std::wstring& text, std::vector<std::wstring>& lines);

// A bitmap font: one image holding every glyph and a descriptor (the XML form of the BMFont
// descriptor) saying where each glyph lies, how it sits on the pen and how pairs are kerned.
// Complete after construction; getTexture changes it once. One thread at a time.
class CTextureFont : public IFont
{
public:
    struct one_symbol
    {
        std::int32_t left, top, right, bottom;
        std::int32_t xoffset, yoffset;
        std::int32_t xadvance;
        float uv[8]; // (uL, vT), (uR, vT), (uL, vB), (uR, vB)
    };
    struct GlyphInfo
    {
        float uv[8];
        std::int32_t width, height, xoffset, yoffset, xadvance;
    };
    struct FontMetrics
    {
        float baseline = 0, xTop = 0, xMiddle = 0;
        std::int32_t padTop = 0, padBottom = 0, padLeft = 0, padRight = 0;
    };

    // Reads the descriptor (when not null; the caller keeps the file) against `image` (counted;
    // may be null, which gives texture coordinates of 0). A descriptor that is not well-formed
    // XML gives a font without glyphs. Throws std::runtime_error "No font element" without a
    // top-level "font", std::logic_error for a missing attribute, boost::bad_lexical_cast for a
    // number that is not a 32-bit decimal integer, std::out_of_range for a character key of no
    // character and std::runtime_error for a glyph box beyond 32 bits.
    CTextureFont(tml::IReadFile* descriptor, ISurface* image);
    ~CTextureFont() override;

    tmmath::vector2r measure(const std::wstring& text, float lineSpacing, float letterSpacing) override;
    float getLineHeight() override { return float(lineHeight_); }
    float getSpaceWidth() override { return float(spaceAdvance_); }

    bool hasGlyph(unsigned code) const;
    // A code without glyph gives the blank coordinates, width and advance of a space, height 2.
    GlyphInfo getGlyph(unsigned code) const;
    // 0 for a pair without kerning.
    std::int32_t getKerning(unsigned first, unsigned second) const;
    // Empty when the font has no glyph for `code`; a null colour draws in opaque white.
    boost::shared_ptr<ILetter> getLetter(unsigned code, const tmmath::CPremultipliedColor* color) const;
    // One line, kerned against `previousCode` first; a null spacing counts as 0.
    tmmath::vector2r measureLine(const std::wstring& line, unsigned previousCode, const float* letterSpacing) const;
    // em width × factor, rounded half away from zero; a null factor counts as 0.
    std::int32_t letterSpacingPixels(const float* factor) const;
    std::vector<float> getBlankUV() const { return std::vector<float>(blankUV_, blankUV_ + 8); }
    TInterface<ISurface> getImage() const { return image_; }
    // (0, 0) without an image.
    tmmath::vector2i getImageSize() const;
    // The renderer's texture of the image, made on first use; null without an image or renderer.
    TInterface<ITexture2d> getTexture(IRender* render);
    const FontMetrics& getMetrics() const { return metrics_; }
    std::int32_t getFontSize() const { return fontSize_; }

private:
    void readDescriptor(tml::IReadFile* descriptor);
    void readFont(const tinyxml2::XMLElement& font);
    void readGlyphs(const tinyxml2::XMLElement& chars);
    void readKernings(const tinyxml2::XMLElement& kernings);
    void findBlankArea();
    const one_symbol* glyph(unsigned code) const;

    TInterface<ISurface> image_;
    TInterface<ITexture2d> texture_;
    std::int32_t emWidth_ = 0;
    std::int32_t lineHeight_ = 0;
    std::int32_t spaceAdvance_ = 0;
    std::int32_t maxGlyphHeight_ = 0;
    std::int32_t fontSize_ = 0;
    float blankUV_[8] = {};
    boost::unordered_map<unsigned, boost::shared_ptr<one_symbol>> glyphs_;
    boost::unordered_map<unsigned, boost::unordered_map<unsigned, std::int32_t>> kernings_;
    FontMetrics metrics_;
};

} // namespace tmrender
} // namespace tme
