#pragma once

#include "engine/scene/CTextureFont.h"
#include "engine/scene/ISurface.h"
#include "engine/scene/ITextRenderNodeProvider.h"
#include "engine/scene/SColorStream.h"
#include "engine/symbols/AreaSymbol.h"
#include "engine/symbols/LineSymbol.h"
#include "engine/symbols/PointSymbol.h"
#include "engine/symbols/SimpleTextSymbol.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <utility>

// Symbols for the application's own points, lines, areas and texts, made from values rather
// than from a style element. Each belongs to whoever keeps the returned pointer; only memory
// exhaustion can fail.
namespace tme {

// A text leaving both alignments to the label (3), with colours {opaque white, text, halo}.
boost::shared_ptr<SimpleTextSymbol> makeSimpleTextSymbol(const tmrender::CTextureFont* font,
                                                         tmmath::CPremultipliedColor textColor,
                                                         tmmath::CPremultipliedColor haloColor,
                                                         const tmrender::SLabelOffset& offset);
// An icon of one raster; a "first_appear" fade over the appear time unless that time is 0.
boost::shared_ptr<PointSymbol> makePointSymbol(const TInterface<tmrender::ISurface>& surface,
                                               const tmmath::vector2r& hotspot, float width,
                                               const std::pair<tmrender::DeviceType, std::uint32_t>& deviceAndAppearTime);
boost::shared_ptr<AreaSymbol> makeAreaSymbol(const tmrender::SColorStream& colors, tmrender::DeviceType device);
boost::shared_ptr<LineSymbol> makeLineSymbol(const tmrender::SColorStream& colors, tmrender::DeviceType device);

} // namespace tme
