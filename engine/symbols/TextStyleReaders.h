#pragma once

#include "engine/scene/CTextureFont.h"
#include "engine/scene/ITextRenderNodeProvider.h"
#include "engine/scene/TextAlignment.h"
#include "engine/style/FontInstance.h"
#include "engine/style/StyleTables.h"
#include "engine/symbols/ISymbol.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

// Readers of the attributes the two text kinds share. The typed parsers' errors
// (MapSymbol::WrongValueFormatException) pass through.
namespace tme {

// "top", "center", "bottom" (exact); anything else, absent included, leaves it to the label.
tmrender::VAlignmentType readVerticalAlignment(const MapSymbol::IO::IStyleLibraryElement& element);
// "center", "left" (exact); anything else leaves it to the label.
tmrender::HAlignmentType readHorizontalAlignment(const MapSymbol::IO::IStyleLibraryElement& element);
// "offset_reference_scale", "offset_x_lmu", "offset_y_lmu" with the unsigned reader, their 32
// bits kept as read (so "#FFFFFFFB" is -5); 0 when absent.
tmrender::SLabelOffset readLabelOffset(const MapSymbol::IO::IStyleLibraryElement& element);
// "line_height" / 100; 1.0 when absent.
float readLineHeightFactor(const MapSymbol::IO::IStyleLibraryElement& element);
// The unsigned attribute taken as a signed 32-bit value, as a float; 0 when absent.
float readSignedAsFloat(const MapSymbol::IO::IStyleLibraryElement& element, const std::string& attribute);
// The float attribute; `fallback` when absent.
float readFloat(const MapSymbol::IO::IStyleLibraryElement& element, const std::string& attribute, float fallback);
// The font instance "font" names; MissedMandatoryAttributeException "font" when absent or
// unknown.
boost::shared_ptr<FontInstance> findTextFont(const MapSymbol::IO::IStyleLibraryElement& element,
                                             const FontsTable* fonts);
// The font object of the instance "halo_font" names; none when absent or unknown.
boost::shared_ptr<tmrender::IFont> findHaloFont(const MapSymbol::IO::IStyleLibraryElement& element,
                                                const FontsTable* fonts);
// The texture font behind a font object; null for none.
const tmrender::CTextureFont* textureFontOf(const boost::shared_ptr<tmrender::IFont>& font);

} // namespace tme
