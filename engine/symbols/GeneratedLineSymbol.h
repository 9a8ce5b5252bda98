#pragma once

#include "engine/style/StyleLibraryElements.h"
#include "engine/symbols/LineSymbol.h"

#include <string>

namespace tme {
namespace tmrender {
class ICoordSystem;
}

// Readers shared by the line kinds whose lengths live in their morph animators. Each reads
// through the element's attribute getter, where absent and empty are the same.

// Metres to scene units: times the inverse factor of the coordinate system's space unit. Without
// a coordinate system the length stays as it is.
float toSceneUnits(const tmrender::ICoordSystem* coordSystem, float metres);

// The attribute's text; MissedMandatoryAttributeException naming it when absent.
std::string mandatoryAttribute(const MapSymbol::IO::IStyleLibraryElement& element, const std::string& name);

// The attribute parsed as an unsigned number, as a float; absent fails like malformed
// (MapSymbol::WrongValueFormatException).
float readUnsignedLength(const MapSymbol::IO::IStyleLibraryElement& element, const std::string& name);

// As readUnsignedLength, but tested for presence first (MissedMandatoryAttributeException).
float readMandatoryUnsignedLength(const MapSymbol::IO::IStyleLibraryElement& element, const std::string& name);

// As readUnsignedLength, but an absent attribute gives `fallback`.
float readOptionalUnsignedLength(const MapSymbol::IO::IStyleLibraryElement& element, const std::string& name,
                                 float fallback);

// "scale_step" as a step factor: 1 + number × 0.01; absent fails like malformed.
float readScaleStepFactor(const MapSymbol::IO::IStyleLibraryElement& element);
// As readScaleStepFactor, but an absent "scale_step" gives `fallback`.
float readOptionalScaleStepFactor(const MapSymbol::IO::IStyleLibraryElement& element, float fallback);

// "min_scale" and "max_scale": absent or 0 give 1 and the largest float.
float readMinScale(const MapSymbol::IO::IStyleLibraryElement& element);
float readMaxScale(const MapSymbol::IO::IStyleLibraryElement& element);

// A line kind whose drawing its default morph animator generates: its nodes are material nodes
// (0x101) with their own colours (tinted with a custom colour) and the flat-object flag, but no
// line width and no linker, whatever the device. Heavy unless told otherwise.
class GeneratedLineSymbol : public LineSymbol
{
public:
    using LineSymbol::LineSymbol;

    tmrender::SceneNodePtr createSceneNode(const tmrender::CustomColor& customColor) override;
    bool isHeavy() const override { return heavy; }

    bool heavy = true;
};

} // namespace tme
