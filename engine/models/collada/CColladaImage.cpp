#include "engine/models/collada/CColladaImage.h"

#include "engine/scene/ISurfaceManager.h"

#include <cstring>

namespace tme {
namespace tmrender {
namespace collada {

namespace {

// The 1-based position of `text` among `words`, or `otherwise`.
std::int32_t WordCode(const char* text, const char* const* words, std::int32_t count, std::int32_t otherwise)
{
    for (std::int32_t i = 0; i < count; ++i)
        if (sameName(text, words[i]))
            return i + 1;
    return otherwise;
}

template <std::size_t N>
std::int32_t WordCode(const char* text, const char* const (&words)[N], std::int32_t otherwise)
{
    return WordCode(text, words, std::int32_t(N), otherwise);
}

} // namespace

bool isRelativeImageName(const char* name)
{
    if (!name || !*name || name[0] == '/' || name[0] == '\\' || std::strchr(name, ':'))
        return false;
    const char* segment = name;
    for (const char* p = name;; ++p) {
        if (*p == '/' || *p == '\\' || *p == 0) {
            if (p - segment == 2 && segment[0] == '.' && segment[1] == '.')
                return false;
            if (*p == 0)
                return true;
            segment = p + 1;
        }
    }
}

CColladaImage::~CColladaImage() = default;

void CColladaImage::readAttributes(Reader* reader)
{
    CColladaElementWithExtra::readAttributes(reader);
    width = readIntAttribute(reader, "width");
    height = readIntAttribute(reader, "height");
    depth = readIntAttribute(reader, "depth");
    format = readAttribute(reader, "format");
}

void CColladaImage::readChild(Reader* reader, const char* childName)
{
    const bool file = sameName(childName, "init_from");
    if (!file && !sameName(childName, "data")) {
        CColladaElementWithExtra::readChild(reader, childName);
    } else if (source.size() > 0) {
        skipElement(reader);
    } else {
        source = readElementText(reader);
        sourceIsFile = file;
    }
}

ISurface* CColladaImage::getSurface(ISurfaceManager* loader)
{
    if (surface)
        return surface.get();
    if (!sourceIsFile || !loader || !isRelativeImageName(source.c_str()))
        return nullptr;
    surface = loader->loadSurface(tml::path(source.c_str()), SF_L8);
    return surface.get();
}

CColladaImage* CColladaImageLibrary::findImage(const char* imageId) const
{
    if (!imageId)
        return nullptr;
    for (const Owned<CColladaImage>& image : items)
        if (sameName(image->id.c_str(), imageId))
            return image.get();
    return nullptr;
}

CColladaImage* CColladaImageLibrary::findImageByName(const char* imageName) const
{
    if (!imageName)
        return nullptr;
    for (const Owned<CColladaImage>& image : items)
        if (sameName(image->name.c_str(), imageName))
            return image.get();
    return nullptr;
}

CColladaSurface::CInitialization::CInitialization(CColladaRoot* document, CColladaElement* parent, std::int32_t kind)
    : CColladaElement(document, parent)
    , kind(kind)
{
}

void CColladaSurface::CInitialization::readAttributes(Reader* reader)
{
    CColladaElement::readAttributes(reader);
    mip = readIntAttribute(reader, "mip");
    slice = readIntAttribute(reader, "slice");
    static const char* const kFaces[] = {"POSITIVE_X", "NEGATIVE_X", "POSITIVE_Y", "NEGATIVE_Y", "POSITIVE_Z", "NEGATIVE_Z"};
    face = WordCode(reader->findAttributeValue("face"), kFaces, 1) - 1;
}

void CColladaSurface::CInitialization::readContent(Reader* reader, const char* ownName)
{
    if (kind <= From)
        reference = readElementText(reader);
    else
        CColladaElement::readContent(reader, ownName);
}

void CColladaSurface::CInitialization::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "all") || sameName(childName, "primary") || sameName(childName, "face"))
        skipElement(reader);
    else
        CColladaElement::readChild(reader, childName);
}

void CColladaSurface::CFormatHint::readChild(Reader* reader, const char* childName)
{
    static const char* const kChannels[] = {"RGB", "L", "LA", "D", "XYZ", "XYZW"};
    static const char* const kRanges[] = {"SNORM", "SINT", "UINT", "FLOAT"};
    static const char* const kPrecisions[] = {"MID", "HIGH"};
    static const char* const kOptions[] = {"SRGB_GAMMA", "NORMALIZED3", "NORMALIZED4", "COMPRESSABLE"};
    std::int32_t* field = nullptr;
    const char* const* words = nullptr;
    std::int32_t count = 0;
    if (sameName(childName, "channels"))
        field = &channels, words = kChannels, count = 6;
    else if (sameName(childName, "range"))
        field = &range, words = kRanges, count = 4;
    else if (sameName(childName, "precision"))
        field = &precision, words = kPrecisions, count = 2;
    else if (sameName(childName, "option"))
        field = &option, words = kOptions, count = 4;
    if (!field) {
        CColladaElement::readChild(reader, childName);
        return;
    }
    const String text = readElementText(reader);
    *field = WordCode(text.c_str(), words, count, *field);
}

CColladaSurface::~CColladaSurface() = default;

void CColladaSurface::readAttributes(Reader* reader)
{
    CColladaElementWithExtra::readAttributes(reader);
    static const char* const kTypes[] = {"1D", "2D", "3D", "CUBE", "DEPTH", "RECT"};
    type = WordCode(reader->findAttributeValue("type"), kTypes, type);
}

void CColladaSurface::readChild(Reader* reader, const char* childName)
{
    static const char* const kInitializations[] = {"init_as_null", "init_as_target", "init_from",
                                                   "init_cube",    "init_volume",    "init_planar"};
    const std::int32_t initialization = WordCode(childName, kInitializations, 0);
    if (initialization)
        readFirst(reader, this->initialization, initialization - 1);
    else if (sameName(childName, "format"))
        format = readElementText(reader);
    else if (sameName(childName, "format_hint"))
        readFirst(reader, formatHint);
    else if (sameName(childName, "size"))
        readUintValues(reader, 3, size);
    else if (sameName(childName, "viewport_ratio"))
        readFloatValues(reader, 2, viewportRatio);
    else if (sameName(childName, "mip_levels"))
        readUintValues(reader, 1, &mipLevels);
    else if (sameName(childName, "mipmap_generate"))
        readBoolValues(reader, 1, &mipmapGenerate);
    else
        CColladaElementWithExtra::readChild(reader, childName);
}

std::int32_t parseWrapMode(const char* text)
{
    static const char* const kModes[] = {"MIRROR", "CLAMP"};
    return WordCode(text, kModes, 0);
}

std::int32_t parseFilterMode(const char* text)
{
    static const char* const kModes[] = {"NEAREST", "LINEAR", "NEAREST_MIPMAP_NEAREST", "LINEAR_MIPMAP_NEAREST",
                                         "NEAREST_MIPMAP_LINEAR", "LINEAR_MIPMAP_LINEAR"};
    return WordCode(text, kModes, 0);
}

CColladaSampler::CColladaSampler(CColladaRoot* document, CColladaElement* parent, std::int32_t kind)
    : CColladaElementWithExtra(document, parent)
    , kind(kind)
{
}

CColladaSampler::~CColladaSampler() = default;

void CColladaSampler::readChild(Reader* reader, const char* childName)
{
    struct Mode
    {
        const char* name;
        std::int32_t CColladaSampler::*field;
        std::int32_t (*parse)(const char*);
    };
    static const Mode kModes[] = {
        {"wrap_s", &CColladaSampler::wrapS, parseWrapMode},         {"wrap_t", &CColladaSampler::wrapT, parseWrapMode},
        {"wrap_p", &CColladaSampler::wrapP, parseWrapMode},         {"minfilter", &CColladaSampler::minFilter, parseFilterMode},
        {"magfilter", &CColladaSampler::magFilter, parseFilterMode}, {"mipfilter", &CColladaSampler::mipFilter, parseFilterMode},
    };
    for (const Mode& mode : kModes)
        if (sameName(childName, mode.name)) {
            this->*mode.field = mode.parse(readElementText(reader).c_str());
            return;
        }
    if (sameName(childName, "source")) {
        source = readElementText(reader);
    } else if (sameName(childName, "border_color")) {
        if (!borderColor)
            borderColor.reset(new float[4]{0.0f, 0.0f, 0.0f, 0.0f});
        readFloatValues(reader, 4, borderColor.get());
    } else if (sameName(childName, "mipmap_maxlevel")) {
        readUintValues(reader, 1, &mipmapMaxLevel);
    } else if (sameName(childName, "mipmap_bias")) {
        readFloatValues(reader, 1, &mipmapBias);
    } else {
        CColladaElementWithExtra::readChild(reader, childName);
    }
}

void CColladaAnnotate::readChild(Reader* reader, const char* childName)
{
    static const char* const kTypes[] = {"string", "float",    "float2",   "float3",   "float4", "float2x2",
                                         "float3x3", "float4x4", "int",    "int2",     "int3",   "int4",
                                         "bool",   "bool2",    "bool3",    "bool4"};
    static const std::uint32_t kCounts[] = {1, 1, 2, 3, 4, 4, 9, 16, 1, 2, 3, 4, 1, 2, 3, 4};
    const std::int32_t code = WordCode(childName, kTypes, 0) - 1;
    if (code < 0 || hasValue) {
        CColladaElement::readChild(reader, childName);
        return;
    }
    hasValue = true;
    type = code;
    const std::uint32_t n = kCounts[code];
    if (code == 0) {
        text = readElementText(reader);
        count = 1;
    } else if (code <= 7) {
        floats.assign(n, 0.0f);
        count = readFloatValues(reader, n, floats.data());
    } else if (code <= 11) {
        ints.assign(n, 0);
        count = readIntValues(reader, n, ints.data());
    } else {
        bools.assign(n, 0);
        count = readBoolValues(reader, n, bools.data());
    }
}

} // namespace collada
} // namespace tmrender
} // namespace tme
