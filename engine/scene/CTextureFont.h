#pragma once

#include "engine/io/IReadFile.h"
#include "engine/scene/ISurface.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tme {
namespace tmrender {

// A font the engine draws text with.
class IFont
{
public:
    virtual ~IFont() = default;
};

// A bitmap font: its descriptor text, read whole from the file's position, and its texture
// (null allowed).
class CTextureFont : public IFont
{
public:
    CTextureFont(tml::IReadFile* file, ISurface* texture) : texture_(texture)
    {
        const std::int32_t size = file == nullptr ? 0 : file->getSize() - file->getPosition();
        if (size > 0) {
            std::vector<char> bytes(static_cast<std::size_t>(size));
            bytes.resize(static_cast<std::size_t>(std::max(0, file->read(bytes.data(), size))));
            descriptor_.assign(bytes.begin(), bytes.end());
        }
    }
    const std::string& descriptor() const { return descriptor_; }
    const TInterface<ISurface>& texture() const { return texture_; }

private:
    TInterface<ISurface> texture_;
    std::string descriptor_;
};

} // namespace tmrender
} // namespace tme
