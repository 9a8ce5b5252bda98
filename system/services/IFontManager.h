#pragma once

#include <QString>

class GraphicsFontSpec;

namespace System {

// The font specifications of the theme's named font styles. Reached through
// Resolve<System::IFontManager>(); GraphicsFontSpec(styleName) asks GetFontSpec, and on a null
// answer fills a new specification with LoadFontSpec and stores it with SetFontSpec, so each
// style is read from the theme once per run. GUI thread; not locked.
class IFontManager
{
public:
    // Stores the specification under the name, replacing an earlier one.
    virtual void SetFontSpec(const QString& styleName, const GraphicsFontSpec& spec) = 0;
    // The stored specification; a null one when the name is not stored.
    virtual GraphicsFontSpec GetFontSpec(const QString& styleName) = 0;
    // Reads the style from the theme into the specification; does not store it. Leaves the
    // specification untouched when the theme offers no entry at all.
    virtual void LoadFontSpec(const QString& styleName, GraphicsFontSpec& spec) = 0;

protected:
    ~IFontManager() = default;
};

} // namespace System
