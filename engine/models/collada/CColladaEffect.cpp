#include "engine/models/collada/CColladaEffect.h"

#include "engine/models/CModelScene.h"
#include "engine/models/collada/CColladaRoot.h"

#include <cstring>

namespace tme {
namespace tmrender {
namespace collada {

namespace {

void SetColours(SColorStream& stream, const std::vector<std::uint32_t>& colours)
{
    delete[] stream.data;
    stream.data = nullptr;
    stream.count = 0;
    if (colours.empty())
        return;
    stream.data = new std::uint32_t[colours.size()];
    std::memcpy(stream.data, colours.data(), colours.size() * sizeof(std::uint32_t));
    stream.count = std::uint32_t(colours.size());
}

const std::uint32_t kOpaqueBlack = 0xFF000000u;

} // namespace

std::uint32_t packMaterialColor(const float* rgba)
{
    const std::uint32_t alpha = packColorChannel(rgba[3]);
    const std::uint32_t weight = alpha > 127 ? alpha + 1 : alpha;
    std::uint32_t word = alpha << 24;
    for (int channel = 0; channel < 3; ++channel) {
        const std::uint32_t value = ((packColorChannel(rgba[channel]) * weight + 127) >> 8) & 0xFFu;
        word |= value << (16 - 8 * channel);
    }
    return word;
}

CColladaEffect::~CColladaEffect() = default;

void CColladaEffect::readChild(Reader* reader, const char* childName)
{
    static const char* const kProfiles[] = {"profile_COMMON", "profile_GLES", "profile_GLSL", "profile_CG"};
    if (sameName(childName, "annotate")) {
        annotations.push_back(readNew<CColladaAnnotate>(reader));
    } else if (sameName(childName, "image")) {
        images.push_back(readNew<CColladaImage>(reader));
    } else if (sameName(childName, "newparam")) {
        params.push_back(readNew<CColladaNewParamFx>(reader));
    } else {
        for (std::int32_t kind = 0; kind < 4; ++kind)
            if (sameName(childName, kProfiles[kind])) {
                profiles.push_back(readNew<CColladaProfileFx>(reader, kind));
                return;
            }
        CColladaElementWithExtra::readChild(reader, childName);
    }
}

void CColladaEffect::fillMaterial(CModelMaterial& material)
{
    CColladaImageLibrary* library = root()->images.get();
    CColladaProfileFx* common = nullptr;
    for (const Owned<CColladaProfileFx>& profile : profiles)
        if (profile->profileKind == Common) {
            common = profile.get();
            break;
        }
    if (common) {
        // Surfaces of the profile's surface parameters, and its 2D samplers.
        std::vector<SSurfaceStream::Entry> surfaces;
        std::vector<CColladaSampler*> samplers;
        for (const Owned<CColladaNewParamFx>& param : common->params) {
            if (CColladaSurface* surface = param->value.surface()) {
                const CColladaSurface::CInitialization* from = surface->initialization.get();
                CColladaImage* image = from && from->kind == CColladaSurface::CInitialization::From && library
                                           ? library->findImage(from->reference.c_str())
                                           : nullptr;
                if (ISurface* decoded = image ? image->getSurface(library->loader) : nullptr)
                    surfaces.push_back(SSurfaceStream::Entry{decoded, param->id.c_str()});
            } else if (CColladaSampler* sampler = param->value.sampler()) {
                if (sampler->kind == 1 && sampler->source.size() > 0) {
                    sampler->id = param->id;
                    samplers.push_back(sampler);
                }
            }
        }
        if (!surfaces.empty())
            material.surfaces.assign(surfaces);
        for (CColladaSampler* sampler : samplers) {
            if (sampler->surface)
                continue;
            ISurface* found = nullptr;
            for (const SSurfaceStream::Entry& entry : material.surfaces.entries)
                if (entry.name == sampler->source.c_str()) {
                    found = entry.surface.get();
                    break;
                }
            sampler->setSurface(found);
        }

        const CColladaColorFx* shading =
            common->techniques.empty() ? nullptr : common->techniques.front()->shadingModel.get();
        if (shading && shading->diffuse) {
            const SColorOrTexture& diffuse = *shading->diffuse;
            std::vector<std::uint32_t> colours{packMaterialColor(diffuse.color)};
            if (shading->ambient)
                colours.push_back(packMaterialColor(shading->ambient->color));
            SetColours(*material.colors, colours);
            if (diffuse.texture.size() >= 2)
                TakeTexture(material, diffuse.texture, samplers, library);
        }
    }
    if (material.colors->count == 0)
        SetColours(*material.colors, {kOpaqueBlack});
}

void CColladaEffect::TakeTexture(CModelMaterial& material, const String& texture,
                                 const std::vector<CColladaSampler*>& samplers, CColladaImageLibrary* library)
{
    for (CColladaSampler* sampler : samplers)
        if (sampler->id == texture) {
            material.surfaces.assign({SSurfaceStream::Entry{sampler->surface, sampler->id.c_str()}});
            return;
        }
    for (const SSurfaceStream::Entry& entry : material.surfaces.entries)
        if (entry.name == texture.c_str()) {
            if (entry.surface)
                return;
            break;
        }
    CColladaImage* image = library ? library->findImage(texture.c_str()) : nullptr;
    if (ISurface* decoded = image ? image->getSurface(library->loader) : nullptr)
        material.surfaces.assign({SSurfaceStream::Entry{decoded, texture.c_str()}});
}

CColladaMaterial::~CColladaMaterial() = default;

void CColladaMaterial::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "instance_effect"))
        readFirst(reader, instanceEffect);
    else
        CColladaElementWithExtra::readChild(reader, childName);
}

void CColladaMaterial::buildModelMaterial(CModelScene& scene)
{
    boost::intrusive_ptr<CModelMaterial> material(new CModelMaterial(name.c_str()));
    CColladaEffectLibrary* effects = root()->effects.get();
    if (instanceEffect && !instanceEffect->target && effects)
        instanceEffect->target = findById(effects->items, instanceEffect->url);
    if (instanceEffect && instanceEffect->target)
        static_cast<CColladaEffect*>(instanceEffect->target)->fillMaterial(*material);
    else
        SetColours(*material->colors, {kOpaqueBlack});
    scene.addMaterial(material.get());
}

void CColladaMaterialLibrary::fillModelScene(CModelScene& scene)
{
    for (const Owned<CColladaMaterial>& material : items)
        material->buildModelMaterial(scene);
}

} // namespace collada
} // namespace tmrender
} // namespace tme
