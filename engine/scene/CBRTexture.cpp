#include "engine/scene/CBRTexture.h"

namespace tme {
namespace tmrender {

CBRTexture::CBRTexture(ISurface* image, std::int32_t flags) : flags_(flags)
{
    levels_.emplace_back(image);
    levelCount_ = 1;
    if (image != nullptr) {
        size_[0] = image->getSize().x;
        size_[1] = image->getSize().y;
    }
}

} // namespace tmrender
} // namespace tme
