#pragma once

#include "engine/models/collada/CColladaElement.h"
#include "engine/scene/ISurface.h"

#include <boost/intrusive_ptr.hpp>

namespace tme {
namespace tmrender {

class ISurfaceManager;

namespace collada {

// "image": its size attributes and the text of its first "init_from" (a file) or "data". An
// image of the image library loads its file as a surface on first use.
class CColladaImage : public CColladaElementWithExtra
{
public:
    using CColladaElementWithExtra::CColladaElementWithExtra;
    ~CColladaImage() override;
    void readAttributes(Reader* reader) override;
    void readChild(Reader* reader, const char* childName) override;
    // The decoded image (surface format code 9), loaded through `loader` on the first call that
    // succeeds; null for inline data, without a loader, for a name that leaves the model's own
    // folder (absolute, with a scheme or drive, or through "..") and when the load fails.
    ISurface* getSurface(ISurfaceManager* loader);

    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t depth = 0;
    String format;
    String source;
    bool sourceIsFile = false;
    boost::intrusive_ptr<ISurface> surface;
};

// Whether an image name stays inside the model's own folder or archive.
bool isRelativeImageName(const char* name);

class CColladaImageLibrary : public CColladaLibrary<CColladaImage>
{
public:
    CColladaImageLibrary(CColladaRoot* document, CColladaElement* parent, ISurfaceManager* loader)
        : CColladaLibrary<CColladaImage>(document, parent, "image")
        , loader(loader)
    {
    }
    // The first image with that id (or name); null when none or for null.
    CColladaImage* findImage(const char* imageId) const;
    CColladaImage* findImageByName(const char* imageName) const;

    ISurfaceManager* loader; // not owned; may be null
};

// "surface", the value of a surface parameter: its type, format, hint, first initialization and
// sizes.
class CColladaSurface : public CColladaElementWithExtra
{
public:
    class CInitialization : public CColladaElement
    {
    public:
        enum Kind : std::int32_t { AsNull = 0, AsTarget = 1, From = 2, Cube = 3, Volume = 4, Planar = 5 };
        CInitialization(CColladaRoot* document, CColladaElement* parent, std::int32_t kind);
        void readAttributes(Reader* reader) override;
        void readContent(Reader* reader, const char* ownName) override;
        void readChild(Reader* reader, const char* childName) override;

        const std::int32_t kind;
        std::int32_t mip = 0;
        std::int32_t slice = 0;
        std::int32_t face = 0;
        String reference; // for "init_from" the id of an image
    };

    class CFormatHint : public CColladaElement
    {
    public:
        using CColladaElement::CColladaElement;
        void readChild(Reader* reader, const char* childName) override;

        std::int32_t channels = 0;
        std::int32_t range = 0;
        std::int32_t precision = 0;
        std::int32_t option = 0;
    };

    using CColladaElementWithExtra::CColladaElementWithExtra;
    ~CColladaSurface() override;
    void readAttributes(Reader* reader) override;
    void readChild(Reader* reader, const char* childName) override;

    std::int32_t type = 0;
    String format;
    Owned<CFormatHint> formatHint;
    Owned<CInitialization> initialization;
    std::uint32_t size[3] = {0, 0, 0};
    float viewportRatio[2] = {0.0f, 0.0f};
    std::uint32_t mipLevels = 0;
    std::uint8_t mipmapGenerate = 0;
};

// A sampler value ("sampler2D" and its kin): its source surface parameter, wrap and filter
// codes, and the surface the material conversion resolves it to.
class CColladaSampler : public CColladaElementWithExtra
{
public:
    CColladaSampler(CColladaRoot* document, CColladaElement* parent, std::int32_t kind);
    ~CColladaSampler() override;
    void readChild(Reader* reader, const char* childName) override;
    void setSurface(ISurface* resolved) { surface = resolved; }

    const std::int32_t kind; // 0 sampler1D, 1 sampler2D, 2 sampler3D, 3 samplerCUBE, 4 samplerDEPTH, 5 samplerRECT, 6 sampler_state
    String source;
    std::int32_t wrapS = 0;
    std::int32_t wrapT = 0;
    std::int32_t wrapP = 0;
    std::int32_t minFilter = 0;
    std::int32_t magFilter = 0;
    std::int32_t mipFilter = 0;
    std::unique_ptr<float[]> borderColor; // four values once given
    std::uint32_t mipmapMaxLevel = 255;
    float mipmapBias = 0.0f;
    boost::intrusive_ptr<ISurface> surface;
};

// "MIRROR" 1, "CLAMP" 2, anything else 0.
std::int32_t parseWrapMode(const char* text);
// "NEAREST" 1, "LINEAR" 2, the four mipmap combinations 3 to 6, anything else 0.
std::int32_t parseFilterMode(const char* text);

// "annotate": one typed value (string, float to float4x4, int to int4, bool to bool4).
class CColladaAnnotate : public CColladaElement
{
public:
    using CColladaElement::CColladaElement;
    void readChild(Reader* reader, const char* childName) override;

    std::int32_t type = 0;
    std::uint32_t count = 0;
    bool hasValue = false;
    String text;
    std::vector<float> floats;
    std::vector<std::int32_t> ints;
    std::vector<std::uint8_t> bools;
};

} // namespace collada
} // namespace tmrender
} // namespace tme
