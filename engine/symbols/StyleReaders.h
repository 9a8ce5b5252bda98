#pragma once

#include "engine/scene/SColorStream.h"
#include "engine/style/StyleTables.h"
#include "engine/symbols/ISymbol.h"
#include "engine/scene/ITextRenderNodeProvider.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <string>
#include <vector>

// Readers of the style attributes that every symbol kind shares. Each reads through the
// element's attribute getter, where absent and empty are the same; the typed parsers' errors
// (MapSymbol::WrongValueFormatException) leave them unchanged.
namespace tme {

enum LineEndingType : std::int32_t
{
    Flat = 0,
    Round = 1,
    Arrow = 2,
    NotGiven = 3,
};

// What one "animation" element yields: its type (none when it has no "type"), its duration and
// the colours the fade starts from (the fade ends at the symbol's own colours).
struct AnimationDescription
{
    boost::optional<tmrender::AnimationType> type;
    std::uint32_t time = 0;
    tmrender::StreamRef<tmrender::SColorStream> colors;
};

// Exactly "first_appear", "switch_up" or "switch_down"; anything else throws
// MapSymbol::WrongValueFormatException "Animation type value format error.".
tmrender::AnimationType parseAnimationType(const std::string& text);

// The four margins (× 0.01, as relative factors) and the four maximal margins (the unsigned
// values as read, as absolute margins), read in the order top, bottom, left, right.
tmrender::SLabelingMarginsLMU readLabelingMargins(const MapSymbol::IO::IStyleLibraryElement& element);

// Absent → NotGiven, "round" → Round, "arrow" → Arrow, any other text → Flat.
LineEndingType readLineEndingType(const MapSymbol::IO::IStyleLibraryElement& element, const std::string& attribute);

// {"color", "border_color"}: the colour list of the bordered line kinds (one list, made once).
const std::vector<std::string>& makeColorAttributeNames();

// The attribute parsed as a colour and premultiplied; absent fails like malformed.
tmmath::CPremultipliedColor readPremultipliedColor(const MapSymbol::IO::IStyleLibraryElement& element,
                                                   const std::string& attribute);

// The group named by the attribute `referenceAttribute` in `groups`: null when the attribute is
// empty (`referenced` false), or when the group is unknown or no table is given.
const AttributesDeepDerivedStyleLibraryElement* referencedGroup(const MapSymbol::IO::IStyleLibraryElement& element,
                                                                const std::string& referenceAttribute,
                                                                const DynamicsTable* groups, bool& referenced);

// The element's children tagged `tag`, in document order.
std::vector<MapSymbol::IO::ElementPtr> childrenTagged(const MapSymbol::IO::IStyleLibraryElement& element,
                                                      const std::string& tag);

// The children tagged `tag` of the group named by the attribute `referenceAttribute` (none when
// the group is unknown or no table is given), else of the element itself, in document order.
std::vector<MapSymbol::IO::ElementPtr> referencedChildren(const MapSymbol::IO::IStyleLibraryElement& element,
                                                          const std::string& referenceAttribute,
                                                          const DynamicsTable* groups, const std::string& tag);

// The "animation" elements of a symbol, in document order: the children of the named group when
// "animation_ref" is given (none when the group is unknown or no table is given), else the
// element's own children; children of another tag are left out.
std::vector<MapSymbol::IO::ElementPtr> animationElements(const MapSymbol::IO::IStyleLibraryElement& element,
                                                         const DynamicsTable* animations);

// Reads "type" (when present) and then the mandatory "time" of one "animation" element into
// `description`.
void readAnimationTypeAndTime(const MapSymbol::IO::IStyleLibraryElement& animation,
                              AnimationDescription& description);

} // namespace tme
