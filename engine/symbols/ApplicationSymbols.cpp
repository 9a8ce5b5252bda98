#include "engine/symbols/ApplicationSymbols.h"

#include <boost/make_shared.hpp>

#include <vector>

namespace tme {

boost::shared_ptr<SimpleTextSymbol> makeSimpleTextSymbol(const tmrender::CTextureFont* font,
                                                         tmmath::CPremultipliedColor textColor,
                                                         tmmath::CPremultipliedColor haloColor,
                                                         const tmrender::SLabelOffset& offset)
{
    return boost::make_shared<SimpleTextSymbol>(font, textColor, haloColor, tmrender::VAlignFromLabel,
                                                tmrender::HAlignFromLabel, offset);
}

boost::shared_ptr<PointSymbol> makePointSymbol(const TInterface<tmrender::ISurface>& surface,
                                               const tmmath::vector2r& hotspot, float width,
                                               const std::pair<tmrender::DeviceType, std::uint32_t>& deviceAndAppearTime)
{
    std::vector<AnimationDescription> descriptions;
    if (deviceAndAppearTime.second != 0) {
        AnimationDescription appear;
        appear.type = tmrender::first_appear;
        appear.time = deviceAndAppearTime.second;
        descriptions.push_back(appear);
    }
    return boost::make_shared<PointSymbol>(surface, hotspot, width, descriptions, deviceAndAppearTime.first);
}

boost::shared_ptr<AreaSymbol> makeAreaSymbol(const tmrender::SColorStream& colors, tmrender::DeviceType device)
{
    return boost::make_shared<AreaSymbol>(colors, device);
}

boost::shared_ptr<LineSymbol> makeLineSymbol(const tmrender::SColorStream& colors, tmrender::DeviceType device)
{
    return boost::make_shared<LineSymbol>(colors, device);
}

} // namespace tme
